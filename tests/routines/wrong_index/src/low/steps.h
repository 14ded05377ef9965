// A small header for the routine index check: one routine in the index, one
// missing from it, one without its name line, and one whose index row names
// another header.
#pragma once

// ADDSTP: ADD a STeP.
// Adds one step to the count.
void ADDSTP(int& count);

// CNTSTP: CouNT the STePs.
// The number of steps taken.
int CNTSTP();

// Forgets every step.
void CLRSTP();

// MOVSTP: MOVe a STeP.
// Moves a step from one count to another.
void MOVSTP(int& from, int& to);

// The parsed form of a format text: a tree of edit descriptors and groups,
// with the point where format reversion restarts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/format.h"

namespace kavri::format_detail {

// Limits that keep every accepted format cheap to run.
inline constexpr int kMaxWidth = 1000;           // w, d, m, e, n of nX, c of Tc
inline constexpr int kMaxRepeat = 10000;         // repeat counts
inline constexpr int kMaxScale = 1000;           // |k| of kP
inline constexpr int kMaxNesting = 32;           // nested parentheses
inline constexpr long kMaxExpansion = 1000000L;  // characters and steps of one pass

enum class Op {
    Integer,      // Iw, Iw.m
    Fixed,        // Fw.d
    Exponent,     // Ew.d, Ew.dEe, Dw.d
    Text,         // Aw, A
    Logical,      // Lw
    Skip,         // nX
    Tab,          // Tc
    TabLeft,      // TLn
    TabRight,     // TRn
    Slash,        // /
    Colon,        // :
    Scale,        // kP
    BlankNull,    // BN
    BlankZero,    // BZ
    SignDefault,  // S, SS
    SignPlus,     // SP
    Literal,      // 'text', "text", nHtext
    Group,        // r( ... )
};

inline bool isData(Op op) {
    return op == Op::Integer || op == Op::Fixed || op == Op::Exponent || op == Op::Text ||
           op == Op::Logical;
}

struct Node {
    Op op = Op::Literal;
    int repeat = 1;
    // w of a data descriptor (0: A without width), n of nX/TLn/TRn, c of Tc,
    // k of kP.
    int width = 0;
    int digits = -1;          // d of F/E/D, m of Iw.m; -1 when absent
    int exponentDigits = -1;  // e of Ew.dEe; -1 when absent
    char exponentLetter = 'E';
    std::string literal;
    int column = 0;  // 1-based position in the format text
    std::vector<Node> children;
};

// Moves a 0-based record column for nX, TRn, TLn and Tc (the same on input
// and output); returns false for any other descriptor. TL stops at column 1.
inline bool movePosition(const Node& node, std::size_t& column) {
    const auto n = static_cast<std::size_t>(node.width);
    switch (node.op) {
        case Op::Skip:
        case Op::TabRight:
            column += n;
            return true;
        case Op::TabLeft:
            column -= std::min(column, n);
            return true;
        case Op::Tab:
            column = n - 1;
            return true;
        default:
            return false;
    }
}

struct Program {
    std::vector<Node> nodes;        // top level, outer parentheses removed
    std::size_t reversion = 0;      // index in nodes where reversion restarts
    bool hasData = false;           // any data descriptor at all
    bool reversionHasData = false;  // a data descriptor from nodes[reversion] on
};

enum class StepKind : uint8_t {
    Fixed,    // Fw.d with w > 0
    Integer,  // Iw, Iw.m
    Text,     // Aw, A
    Data,     // any other data descriptor
    Colon,    // ':'
    Literal,  // a quoted or H text
    Move,     // nX, Tc, TLn, TRn
    Slash,    // '/'
    Scale,    // kP
    Sign,     // S, SS, SP
    None,     // BN, BZ (input only)
    Repeat,   // starts a group's loop: the steps up to its Again run `count` times
    Again,    // ends a loop: back to `jump` while the loop has runs left
};

struct Step {
    StepKind kind = StepKind::None;
    int count = 1;         // runs of the loop (Repeat) or of the descriptor (at least 1)
    std::size_t jump = 0;  // Again: index of the loop's first step
    Node node;             // the descriptor, without children
};

// The program flattened for output: one step per descriptor, with repeat
// counts as loops over a run of steps.
struct Steps {
    std::vector<Step> steps;
    std::size_t reversion = 0;  // index of the step where reversion restarts
    int depth = 0;              // deepest nesting of loops
};

}  // namespace kavri::format_detail

namespace kavri {

struct Format::Program {
    format_detail::Program tree;
    format_detail::Steps steps;  // the same program for output
};

}  // namespace kavri

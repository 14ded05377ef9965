namespace kavri {

int nextNumber() {
    static int counter;
    return ++counter;
}

}  // namespace kavri

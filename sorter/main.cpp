#include <cstdio>
int main() { std::fputs("SORTER is not yet available.\n", stderr); return 1; }

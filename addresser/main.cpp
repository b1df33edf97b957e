// TOLVADDR is not available in this release yet.
#include <cstdio>

int main() {
  std::fputs("TOLVADDR is not yet available in this release.\n", stderr);
  return 1;
}

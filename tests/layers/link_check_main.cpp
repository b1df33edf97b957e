// The program of the layer link checks: it calls nothing. Each check links every object of one
// library with only the libraries below it, so that a call into a higher layer (a function of
// console/ used by storage/, say) is an undefined reference and the build fails.
int main() { return 0; }

// The desktop entry point. Grows into the full app; for now it only proves the build links.
#include <cstdio>

int main() {
    std::puts("Lexora");
    return 0;
}

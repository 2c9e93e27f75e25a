#include <cstdio>

int main() {
    std::puts("neurotrain: engine started with an empty scene; nothing to run yet.");
    return 0;
}

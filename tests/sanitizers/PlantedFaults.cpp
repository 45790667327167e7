// SPDX-License-Identifier: MIT
// The program with memory faults planted in its idle hook, where a fault of the scene's own would
// be: a read past the end of a heap block and a block that is lost. The checks must fail it, so
// that their suppressions are shown to hide neither: scripts/memcheck.sh runs it under memcheck
// with both faults, and the sanitizer build's suite runs its build of it with the argument "leak",
// the lost block alone, under LeakSanitizer (AddressSanitizer would stop at the read first):
// tests/gates/PlantedLeakTest.cpp.
#include <cstring>

#include "BlendScene.h"

namespace {

// Volatile, so that the compiler cannot leave out the allocation whose pointer is written here.
int* volatile lost = nullptr;

class FaultyScene : public BlendScene {
public:
    explicit FaultyScene(bool readPastTheEnd) : readPastTheEnd(readPastTheEnd) {}

    void idle() override {
        if (!planted) {
            planted = true;
            if (readPastTheEnd) {
                int* block = new int[size]{};
                volatile int pastTheEnd = block[size];  // an invalid read, one past the end
                (void)pastTheEnd;
                delete[] block;
            }
            lost = new int[8];
            lost = nullptr;  // a definite leak
        }
        BlendScene::idle();
    }

private:
    bool readPastTheEnd;
    bool planted = false;
    int size = 4;
};

}  // namespace

int main(int argc, char** argv) {
    FaultyScene scene(!(argc == 2 && std::strcmp(argv[1], "leak") == 0));
    scene.run("Halomere", true, 400, 400);
    return 0;
}

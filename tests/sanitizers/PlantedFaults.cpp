// SPDX-License-Identifier: MIT
// The program with two memory faults planted in its idle hook, where a fault of the scene's own
// would be: a read past the end of a heap block and a block that is lost. scripts/memcheck.sh
// runs it under memcheck to show that its suppressions hide neither: memcheck must fail it.
#include <cstdio>

#include "BlendScene.h"

namespace {

class FaultyScene : public BlendScene {
public:
    void idle() override {
        if (!planted) {
            planted = true;
            int* block = new int[size]{};
            volatile int pastTheEnd = block[size];  // an invalid read, one past the end
            (void)pastTheEnd;
            lost = new int[8];
            lost = nullptr;  // a definite leak
        }
        BlendScene::idle();
    }

private:
    bool planted = false;
    int size = 4;
    int* lost = nullptr;
};

}  // namespace

int main() {
    FaultyScene scene;
    scene.run("Halomere", true, 400, 400);
    return 0;
}

// SPDX-License-Identifier: MIT
// A file the compiler warns about (an unused variable), planted so that the test build is seen
// to fail on a warning: the CTest test Planted.WarningFailsTheTestBuild builds it and requires
// the build to fail, for this warning.
int plantedWarning() {
    int unused = 0;
    return 1;
}

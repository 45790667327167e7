# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Shared by the scripts: messages, cleaning up on exit, installing what is missing with apt-get,
# building with CMake's presets, running the suite's labelled tests, and private virtual X
# displays for tests and for machines that have no screen. Sourced, not run.

HALOMERE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Mesa keeps the shaders it compiles in a cache in the home folder; the scripts' runs keep theirs
# in the build tree, so that building, running and checking change nothing outside the checkout.
export MESA_SHADER_CACHE_DIR="$HALOMERE_ROOT/build/shader-cache"

say() { printf '==> %s\n' "$*"; }
fail() {
    printf 'halomere: %s\n' "$*" >&2
    exit 1
}

# Cleaning up when the script exits, however it exits: each cleanup is registered with on_exit,
# as a command and its words, and they run in the reverse order of registering, so that what was
# set up last is taken down first; none replaces another. A subshell keeps a list of its own and
# never runs its parent's.
EXIT_HANDLERS=()
EXIT_HANDLERS_SHELL=$BASHPID
run_exit_handlers() {
    [ "$EXIT_HANDLERS_SHELL" = "$BASHPID" ] || return 0
    local i
    for ((i = ${#EXIT_HANDLERS[@]} - 1; i >= 0; i--)); do ${EXIT_HANDLERS[i]} || true; done
    EXIT_HANDLERS=()
}
on_exit() {
    if [ "$EXIT_HANDLERS_SHELL" != "$BASHPID" ]; then
        EXIT_HANDLERS=()
        EXIT_HANDLERS_SHELL=$BASHPID
    fi
    EXIT_HANDLERS+=("$*")
    trap run_exit_handlers EXIT
}

# The packages each kind of work needs; the scripts that source this file use them.
# Everything needed to build and run the program.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ make cmake freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
    libx11-dev)
# A virtual X server, the tools that mark it as the scripts' own, and the tools the run command
# uses to show and end the program there.
# shellcheck disable=SC2034
DISPLAY_PACKAGES=(xvfb x11-utils x11-xserver-utils xdotool x11-apps netpbm)
# The test framework, the X libraries through which tests send real input and find windows, and
# the Vulkan software renderer under which the suite also runs (through Mesa's zink).
# shellcheck disable=SC2034
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxtst-dev libxi-dev
    libxres-dev mesa-vulkan-drivers)
# The Windows build's cross compilers, wine to run what they make, and dpkg-dev, with which
# apt-get unpacks freeglut's source.
# shellcheck disable=SC2034
WINDOWS_PACKAGES=(dpkg-dev gcc-mingw-w64-x86-64-win32 g++-mingw-w64-x86-64-win32 wine wine64)

# Runs a command as root: directly when the script is root, else through sudo when sudo can
# ask (a terminal) or need not ask. Fails, naming what could not be done, otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
        sudo "$@"
    else
        return 126
    fi
}

# Installs the named Debian packages that are not installed yet; with all of them present it
# does nothing. Without apt-get, or without root, sudo or a terminal to ask for a password,
# it stops and names the packages to install by hand.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "All needed packages are installed."
        return
    fi
    local by_hand="install these packages by hand: sudo apt-get install ${missing[*]}"
    command -v apt-get >/dev/null 2>&1 || fail "apt-get was not found; $by_hand"
    as_root true || fail "installing needs root or sudo; $by_hand"
    say "Installing: ${missing[*]}"
    as_root apt-get update -qq || fail "apt-get update failed; $by_hand"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null || fail "apt-get install failed; $by_hand"
}

# Configures and builds one of the set-ups in CMakePresets.json, in build/PRESET (the windows one
# in build/windows/program); extra arguments go to CMake's configure step. All the output goes to
# build/logs/PRESET.log; when the build fails, its last lines are shown from there.
build() {
    local preset=$1 log
    shift
    mkdir -p "$HALOMERE_ROOT/build/logs"
    log="$HALOMERE_ROOT/build/logs/$preset.log"
    say "Building the $preset preset (log: build/logs/$preset.log)"
    (
        cd "$HALOMERE_ROOT"
        cmake --preset "$preset" "$@" && cmake --build --preset "$preset" -j "$(nproc)"
    ) >"$log" 2>&1 || {
        tail -n 60 "$log" >&2
        fail "the $preset build failed (the last lines above; all: build/logs/$preset.log)"
    }
}

# Called by name through on_exit, which shellcheck cannot follow.
# shellcheck disable=SC2317
stop_virtual_display() { kill "$1" 2>/dev/null && wait "$1" 2>/dev/null; }

# Starts a private virtual X server with a screen of the given colour depth (24 bits when none is
# given) and points DISPLAY at it. The server is marked as this script's own: a property on its
# root window holds a token that is also exported as HALOMERE_TEST_DISPLAY, and the tests that
# open windows or send input refuse any display that does not carry it. Key repeat is off, so a
# key a test holds down is pressed once. Every server started so is stopped when the (sub)shell
# that started it exits.
start_virtual_display() {
    local depth=${1:-24}
    export HALOMERE_TEST_DISPLAY="halomere-$$-$RANDOM$RANDOM"
    start_marked_display "$depth"
    export DISPLAY=$MARKED_DISPLAY
    # A desktop session gives its programs a private runtime folder; without one, Vulkan's window
    # system support (under zink) complains on standard error.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
        on_exit rm -rf "$XDG_RUNTIME_DIR"
    fi
    say "Started a virtual X display at $DISPLAY ($depth-bit colour)"
}

# As start_virtual_display, then as many more marked displays as the machine has cores (two at
# least), for CTest to run that many windowed tests at once, one on each: it hands them out as
# the resource "displays", from the file that HALOMERE_TEST_DISPLAYS names (the test presets read
# it), and runs as many tests at once as there are displays (CTEST_PARALLEL_LEVEL).
start_virtual_displays() {
    local depth=${1:-24} count ids spec
    count=$(nproc)
    [ "$count" -ge 2 ] || count=2
    start_virtual_display "$depth"
    ids="{\"id\": \"d${DISPLAY#:}\", \"slots\": 1}"
    for _ in $(seq 2 "$count"); do
        start_marked_display "$depth"
        ids+=", {\"id\": \"d${MARKED_DISPLAY#:}\", \"slots\": 1}"
    done
    spec=$(mktemp)
    on_exit rm -f "$spec"
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [%s]}]}\n' "$ids" \
        >"$spec"
    export HALOMERE_TEST_DISPLAYS=$spec CTEST_PARALLEL_LEVEL=$count
    say "Started $((count - 1)) more virtual X displays for tests run side by side"
}

# Starts one virtual X server of the given colour depth, marked with HALOMERE_TEST_DISPLAY and with
# key repeat off, stopped when the (sub)shell exits; sets MARKED_DISPLAY to its name (":N").
# -noreset keeps the mark and the settings when the last client disconnects.
start_marked_display() {
    local depth=$1 number_file pid name waited=0
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "1280x1024x$depth" -nolisten tcp -noreset 3>"$number_file" \
        2>/dev/null &
    pid=$!
    on_exit stop_virtual_display "$pid"
    while [ ! -s "$number_file" ]; do
        kill -0 "$pid" 2>/dev/null || fail "the virtual X server (Xvfb) did not start"
        [ $waited -lt 100 ] || fail "the virtual X server (Xvfb) did not start within 10 s"
        sleep 0.1
        waited=$((waited + 1))
    done
    name=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
    DISPLAY=$name xprop -root -f _HALOMERE_TEST_DISPLAY 8s \
        -set _HALOMERE_TEST_DISPLAY "$HALOMERE_TEST_DISPLAY" ||
        fail "could not mark the virtual display $name"
    DISPLAY=$name xset r off || fail "could not switch key repeat off on $name"
    MARKED_DISPLAY=$name
}

# Runs the suite's tests of one label (wine, package) against other builds of the programs, named
# by the variables given (HALOMERE_PROGRAM, HALOMERE_GALLERY), on the current display. Each of
# those tests passes only when every test it names ran and passed: a renamed or removed test, or
# one that skips itself, cannot make a stage check less (tests/CMakeLists.txt).
#   run_labelled_tests LOG LABEL [VARIABLE=VALUE...]
run_labelled_tests() {
    local log=$1 label=$2
    shift 2
    (cd "$HALOMERE_ROOT" &&
        env "$@" ctest --test-dir build/test -L "^$label\$" --no-tests=error --output-on-failure) \
        >"$log" 2>&1 || fail "the $label tests failed (see $log)"
    say "ok: the $label tests ran and passed"
}

# Runs a command on the current display, with its standard error in a file, until its window
# titled "Halomere" is shown, then for the given seconds more; then presses Escape in it and waits
# for it to end (120 s at most for each wait), and prints its exit status.
#   run_then_escape SECONDS STDERR_FILE COMMAND [ARGUMENTS...]
run_then_escape() {
    local seconds=$1 errors=$2 pid window status=0
    shift 2
    "$@" 2>"$errors" &
    pid=$!
    window=$(timeout 120 xdotool search --sync --onlyvisible --pid "$pid" --name '^Halomere$' |
        head -n 1) || fail "no window of $* appeared within 120 s"
    # Without a window manager keys go to the window under the pointer.
    xdotool windowmove "$window" 0 0 mousemove --window "$window" 200 200
    sleep "$seconds"
    xdotool mousemove --window "$window" 200 200 key Escape
    for _ in $(seq 1 120); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        fail "$* did not end within 120 s of Escape"
    fi
    wait "$pid" || status=$?
    echo "$status"
}

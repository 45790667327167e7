# Shared by run.sh and test.sh: messages, installing what is missing with apt-get, building with
# CMake, and a private virtual X display for machines that have no screen. Sourced, not run.

HALOMERE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '==> %s\n' "$*"; }
fail() {
    printf 'halomere: %s\n' "$*" >&2
    exit 1
}

# Everything needed to build and run the program.
BUILD_PACKAGES=(g++ make cmake freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri)
# A virtual X server, and the tools the run command uses to show and end the program there.
DISPLAY_PACKAGES=(xvfb xdotool x11-apps netpbm)
# The test framework and the X libraries through which tests send real input.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxtst-dev)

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
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
            sudo=(sudo)
        else
            fail "installing needs root or sudo; $by_hand"
        fi
    fi
    say "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq || fail "apt-get update failed; $by_hand"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null || fail "apt-get install failed; $by_hand"
}

# Configures and builds into the given folder; extra arguments go to CMake.
build() {
    local folder=$1
    shift
    say "Building in ${folder#"$HALOMERE_ROOT"/}"
    cmake -S "$HALOMERE_ROOT" -B "$folder" "$@" >/dev/null || fail "CMake could not configure the build"
    cmake --build "$folder" -j "$(nproc)" >/dev/null || {
        cmake --build "$folder" -j 1 2>&1 | tail -n 40 >&2
        fail "the build failed (its last lines are above)"
    }
}

# Starts a private virtual X server, points DISPLAY at it, and stops it when the script exits.
start_virtual_display() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
    VIRTUAL_DISPLAY_PID=$!
    trap 'kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null; wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null' EXIT
    local waited=0
    while [ ! -s "$number_file" ]; do
        kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null || fail "the virtual X server (Xvfb) did not start"
        [ $waited -lt 100 ] || fail "the virtual X server (Xvfb) did not start within 10 s"
        sleep 0.1
        waited=$((waited + 1))
    done
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
    say "Started a virtual X display at $DISPLAY"
}

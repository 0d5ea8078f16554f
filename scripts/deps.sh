# shellcheck shell=bash disable=SC2034  # the lists are used by the sourcing scripts
# Debian packages the project needs, and a helper that installs the missing
# ones. Sourced by scripts/run and scripts/test. Only uses bash, coreutils,
# dpkg-query and apt-get, because it runs before anything else is installed.

# Needed to build and play.
BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    fonts-noto-cjk  # text: Japanese, both Chinese scripts and Latin in one font
    nlohmann-json3-dev
    zlib1g-dev  # screenshots compressed at the fastest level
    libpng-dev  # pictures decoded straight into their textures
    libgtest-dev libgmock-dev libbenchmark-dev
)

# Needed only to run the test suite (on top of BUILD_PACKAGES).
# The end-to-end tests of the real window run it under a virtual X display, and
# under a window manager (openbox) as on a player's desktop.
# xdotool gives them real X mouse clicks and drags; fontconfig's fc-match finds the font
# where no known path has it; Mesa's software GL driver (libgl1-mesa-dri) draws the window
# through SDL's GL renderers; x11-utils (xwininfo, xprop) measures the window and its frame.
# lintian, appstream and desktop-file-utils check the package.
TEST_PACKAGES=(xvfb xauth openbox xdotool x11-utils fontconfig libgl1-mesa-dri lintian appstream
               desktop-file-utils)

# Needed only by scripts/fuzz (on top of BUILD_PACKAGES): clang and its libFuzzer and sanitizer
# runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# ensure_packages PKG... : install whichever of PKG are missing. Silent when
# everything is there. Without root it cannot install, so it prints the one
# command to run and exits.
ensure_packages() {
    local pkg missing=()
    for pkg in "$@"; do
        # Status is "install ok installed" only for fully installed packages;
        # unknown packages make dpkg-query fail, which also counts as missing.
        if [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]]; then
            missing+=("$pkg")
        fi
    done
    if (( ${#missing[@]} == 0 )); then
        return 0
    fi

    if (( EUID != 0 )); then
        echo "Missing Debian packages: ${missing[*]}" >&2
        echo "Install them with:" >&2
        echo "    sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi

    echo "Installing missing Debian packages: ${missing[*]}" >&2
    # Fresh machines and containers often have no package lists yet.
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

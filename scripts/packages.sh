# Installs the Debian packages the build, the program and the tests need,
# skipping those already present. Sourced by scripts/run and scripts/test.
cabsim_packages=(
    build-essential cmake ninja-build pkg-config lld
    libsdl2-dev libsdl2-image-dev libx11-dev libfreetype-dev fonts-dejavu-core
    libgl-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
    libopenal-dev libalut-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth xdotool
)

cabsim_install_packages() {
    local missing=()
    for package in "${cabsim_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

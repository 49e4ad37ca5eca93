# Sourced by the scripts that build the project (test.sh, run.sh, the gallery, the sanitizer tests
# and the fuzzing): configure_build_tree FOLDER TYPE [CMAKE_ARGUMENTS...] installs what is missing
# (setup.sh) and configures FOLDER for Ninja and the build type TYPE, printing only errors.
configure_build_tree() {
  local folder=$1 type=$2
  shift 2
  ./setup.sh
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

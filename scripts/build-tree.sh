# Sourced by the scripts that build the project (test.sh, run.sh, the gallery, the sanitizer tests
# and the fuzzing): configure_build_tree FOLDER TYPE [CMAKE_ARGUMENTS...] takes FOLDER's build
# lock, installs what is missing (setup.sh) and configures FOLDER for Ninja and the build type
# TYPE, printing only errors. The lock is held until release_build_tree or the script's end, so
# that scripts building one tree at once take turns at setup, configure and build.
configure_build_tree() {
  local folder=$1 type=$2
  shift 2
  mkdir -p "$folder"
  exec {build_tree_lock}>"$folder/.build-lock"
  if ! flock -n "$build_tree_lock"; then
    echo "build: waiting for another script that builds $folder"
    flock "$build_tree_lock"
  fi
  # Nothing that setup starts keeps the lock.
  ./setup.sh {build_tree_lock}>&-
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# Called once the build is done, before the script runs what it built.
release_build_tree() {
  exec {build_tree_lock}>&-
}

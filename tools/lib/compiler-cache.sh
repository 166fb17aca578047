# Sourced by the build scripts: sets `cache_launcher` to the CMake options that compile through ccache
# when it is installed (empty otherwise). Paths are hashed relative to the tree's top ($top), so a fresh
# clone in another folder reuses what an earlier build of the same sources compiled.
cache_launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
  cache_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

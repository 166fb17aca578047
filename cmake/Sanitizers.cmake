# Sanitizer builds: LUMIVANE_SANITIZE names the sanitizers as -fsanitize takes them ("address,undefined"
# or "thread"), and every target is instrumented. The build's own programs run with the settings in
# LUMIVANE_SANITIZER_ENV (VAR=value items): the tests through CTest, and the generators that draw data
# at build time through LUMIVANE_RUN_BUILT, a command prefix. The suppression files in tools/sanitizers
# name only what belongs to outside libraries, each with its reason.
set(LUMIVANE_SANITIZE "" CACHE STRING "Sanitizers to build with (address,undefined or thread), empty for none")
set(LUMIVANE_SANITIZER_ENV "")
set(LUMIVANE_RUN_BUILT ${CMAKE_COMMAND} -E env)
if(NOT LUMIVANE_SANITIZE)
  return()
endif()

add_compile_options(-fsanitize=${LUMIVANE_SANITIZE} -fno-omit-frame-pointer)
add_link_options(-fsanitize=${LUMIVANE_SANITIZE})
set(suppressions ${PROJECT_SOURCE_DIR}/tools/sanitizers)
if(LUMIVANE_SANITIZE MATCHES "undefined")
  # Undefined behaviour fails the run instead of being printed and passed over.
  add_compile_options(-fno-sanitize-recover=undefined)
  list(APPEND LUMIVANE_SANITIZER_ENV "UBSAN_OPTIONS=print_stacktrace=1")
endif()
if(LUMIVANE_SANITIZE MATCHES "address")
  list(APPEND LUMIVANE_SANITIZER_ENV "ASAN_OPTIONS=strict_init_order=1"
       "LSAN_OPTIONS=suppressions=${suppressions}/lsan.supp:print_suppressions=0")
endif()
if(LUMIVANE_SANITIZE MATCHES "thread")
  # GLib's slice allocator hands blocks from thread to thread under locks that ThreadSanitizer cannot
  # see (see tsan.supp); with plain malloc every hand-over is seen.
  list(APPEND LUMIVANE_SANITIZER_ENV
       "TSAN_OPTIONS=suppressions=${suppressions}/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
       "G_SLICE=always-malloc")
endif()
list(APPEND LUMIVANE_RUN_BUILT ${LUMIVANE_SANITIZER_ENV})

# AddressSanitizer and UndefinedBehaviorSanitizer over the readers of outside
# bytes (the picture decoders and readers, the layout reader): ./test.sh
# builds a second tree with CORVANE_SANITIZE=ON, holding only their tests and
# fuzz entry points (fuzz/), and any report of either sanitizer fails the run.
#
# Include before the libraries are defined: the options apply to every target.
option(CORVANE_SANITIZE "Build with AddressSanitizer and UBSan; only the readers' tests and fuzz replays" OFF)
# With clang: the fuzz entry points linked with libFuzzer, for a longer fuzz
# than the replay of their corpus (README).
option(CORVANE_LIBFUZZER "Link the fuzz entry points with libFuzzer (clang only)" OFF)

if(CORVANE_LIBFUZZER AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "CORVANE_LIBFUZZER needs clang (CMAKE_CXX_COMPILER=clang++)")
endif()
if(CORVANE_LIBFUZZER AND NOT CORVANE_SANITIZE)
  message(FATAL_ERROR "CORVANE_LIBFUZZER needs CORVANE_SANITIZE=ON")
endif()

if(CORVANE_SANITIZE)
  # Every error stops the run (no recovery: a report is a failure, not a
  # line in a log); float-cast-overflow is undefined as well, but GCC leaves
  # it out of -fsanitize=undefined, and a picture's sizes and resolutions are
  # doubles cast to int. Frame pointers and line tables make each report name
  # the file and line. The library's own checks of std::vector's and
  # std::span's bounds catch an index past the size but within the capacity,
  # which the sanitizer does not see.
  set(corvane_sanitize_flags
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${corvane_sanitize_flags} -g1 -D_GLIBCXX_ASSERTIONS)
  # GCC's flow warnings misfire on the instrumented code (in Qt's own
  # headers: a QString in a std::variant "may be uninitialized", 4 bytes read
  # from an empty QByteArray on a path its size check rules out); the
  # ordinary tree keeps them as errors, and here the sanitizers check the
  # paths themselves.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  add_link_options(${corvane_sanitize_flags})
  if(CORVANE_LIBFUZZER)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# Compiles the sanitizers' defaults (fuzz/sanitizer_options.cpp) into every
# executable defined under `dir`, so that a test binary run by hand, by CTest
# or by the build (the tests' discovery) stops at the first report alike.
function(corvane_sanitize_executables dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_property(type TARGET ${target} PROPERTY TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/sanitizer_options.cpp")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    corvane_sanitize_executables("${subdir}")
  endforeach()
endfunction()

// The sanitizers' defaults, compiled into every executable of the sanitized
// tree (cmake/Sanitizers.cmake), so that a test binary stops at the first
// report whether CTest, the build (discovering its tests) or a developer runs
// it. Options in the environment (ASAN_OPTIONS, UBSAN_OPTIONS) still apply
// over these.

extern "C" {

// The first report ends the process with a failure. The strict checks see a
// string function read past its string's end.
const char* __asan_default_options()
{
    return "halt_on_error=1:handle_abort=1:strict_string_checks=1:check_initialization_order=1:"
           "detect_stack_use_after_return=0:print_summary=1";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// One leak is not reported, as it is none: the input rules, an event filter
// of the whole application that the program makes once and keeps on purpose
// until it ends, with nothing holding it (the platform UI tests make it).
const char* __lsan_default_suppressions()
{
    return "leak:corvane::installInputRules\n";
}

}  // extern "C"

// Under AddressSanitizer this program also checks for frames used after
// they returned: a task that runs later and reaches back into the frame of
// the code that posted it (the subquery worker's nested runs) shows up so.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1";
}
#endif

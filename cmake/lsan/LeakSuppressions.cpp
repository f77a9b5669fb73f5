// The one list of leak reports that sanitized builds suppress, each with its reason. Built into every
// program of a sanitized build, since test discovery runs the test programs without their environment.
extern "C" const char* __lsan_default_suppressions()
{
    return
        // The offscreen platform plugin keeps its screen objects until the process ends.
        "leak:libqoffscreen.so\n";
}

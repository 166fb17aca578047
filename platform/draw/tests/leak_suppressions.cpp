// fontconfig keeps its configuration and font caches for the whole process and frees them only on
// request, which cannot be done safely while Cairo and Pango still hold fonts. The leak checker of
// sanitizer builds reads these suppressions; other builds never call the hook.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// An installer library without SQLGetPrivateProfileString, for the reader's
// missing-function error.
extern "C" int SQLWritePrivateProfileString(const char*, const char*, const char*, const char*)
{
    return 0;
}

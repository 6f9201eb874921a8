/*
 * Loads the entries of one section of odbc.ini or odbcinst.ini into a settings map through the
 * ODBC installer's own function. That function is looked up in the running process first, then in
 * the library that the driver's settings name. It is called for the key list and then for each
 * key's value, with buffers that grow until nothing is cut. The library handle has to stay open
 * during the whole read, because the function pointer leads into that library.
 */
#include "ODBC/Connection/ODBCIniReader.h"

#include "ODBC/Exceptions/ODBCInternalException.h"
#include "Support/OrvexSettingReader.h"

#include <dlfcn.h>

#include <vector>

using namespace Orvex::ODBC;
using Orvex::DSI::DSIConnSettingRequestMap;
using Orvex::Support::orvex_wstring;
using Orvex::Support::OrvexSettingReader;
using Orvex::Support::Variant;

namespace
{
const char* const SQLGETPRIVATEPROFILESTRING = "SQLGetPrivateProfileString";

// Closes the library handle on every way out.
class LibraryHandle
{
public:
    explicit LibraryHandle(void* handle) : m_handle(handle) {}
    ~LibraryHandle()
    {
        if (nullptr != m_handle)
        {
            dlclose(m_handle);
        }
    }
    // A copy would close the same handle a second time.
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    void* Get() const { return m_handle; }

    void Reset(void* handle)
    {
        if (nullptr != m_handle)
        {
            dlclose(m_handle);
        }
        m_handle = handle;
    }

private:
    void* m_handle;
};

SQLGetPrivateProfileStringFunction Lookup(void* handle)
{
    // A null handle must not reach dlsym: on glibc it equals RTLD_DEFAULT and would start a global
    // search instead of failing.
    return (nullptr == handle)
        ? nullptr
        : reinterpret_cast<SQLGetPrivateProfileStringFunction>(dlsym(handle, SQLGETPRIVATEPROFILESTRING));
}

// Calls the installer until the text it writes leaves room in the buffer,
// doubling the buffer each time; a text still filling the largest buffer would
// be cut, so it is refused. Returns the length the installer reported.
template <typename Function, typename Char>
int ReadGrowing(Function function, const Char* section, const Char* entry, const Char* fileName, std::vector<Char>& buffer)
{
    static const Char s_empty[1] = {0};
    for (;;)
    {
        // Makes the buffer read as an empty string if the installer writes nothing.
        buffer[0] = 0;
        const int size = static_cast<int>(buffer.size());
        const int length = function(section, entry, s_empty, buffer.data(), size, fileName);
        // A text that fills the buffer is reported as size - 1 characters, so only a shorter
        // length proves it whole. With a buffer of 4096, a length of 4094 is accepted, while 4095
        // leads to another try with 8192.
        if (length < size - 1)
        {
            return length;
        }
        // From 4096, eight doublings reach the limit of 1048576. That size is still tried; only a
        // text that fills it is refused.
        if (size >= ODBCIniReader::MAX_BUFFER_SIZE)
        {
            throw ODBCInternalException(orvex_wstring(L"DSNEntryTooLong"), {orvex_wstring(section)});
        }
        buffer.assign(static_cast<std::size_t>(size) * 2, 0);
    }
}

// The installer cuts a key list at the last whole key that fits, which may
// leave room in the buffer; so a list is whole only once a larger buffer
// brings no more of it.
template <typename Function, typename Char>
int ReadKeyList(Function function, const Char* section, const Char* fileName, std::vector<Char>& buffer)
{
    int length = ReadGrowing(function, section, static_cast<const Char*>(nullptr), fileName, buffer);
    while (length > 0)
    {
        if (static_cast<int>(buffer.size()) >= ODBCIniReader::MAX_BUFFER_SIZE)
        {
            throw ODBCInternalException(orvex_wstring(L"DSNEntryTooLong"), {orvex_wstring(section)});
        }
        std::vector<Char> larger(buffer.size() * 2, 0);
        const int longer = ReadGrowing(function, section, static_cast<const Char*>(nullptr), fileName, larger);
        // Swapped before the comparison so that the buffer holds the list whose length is
        // returned. For example, a list of 5000 characters may come back as 4050 at size 4096,
        // then as 5000 at 8192, and the same 5000 at 16384 ends the loop.
        buffer.swap(larger);
        if (longer == length)
        {
            break;
        }
        length = longer;
    }
    return length;
}
}

template <typename Function, typename String>
void ODBCIniReader::GetKeyValuePairsT(
    Function function,
    const String& section,
    const String& fileName,
    DSIConnSettingRequestMap& settings)
{
    typedef typename String::value_type Char;
    std::vector<Char> keys(INITIAL_BUFFER_SIZE, 0);
    const int keysLength = ReadKeyList(function, section.c_str(), fileName.c_str(), keys);
    if (keysLength <= 0)
    {
        return;
    }
    // The value buffer keeps the size it grew to for the following keys.
    std::vector<Char> value(INITIAL_BUFFER_SIZE, 0);
    const Char* end = keys.data() + keysLength;
    for (const Char* key = keys.data(); (key < end) && (0 != *key);)
    {
        String name(key);
        // Steps over the key and its terminating null. This must come before the trimming below,
        // which shortens name and would leave the pointer inside the key.
        key += name.size() + 1;
        const std::size_t last = name.find_last_not_of(Char(' '));
        name.erase((String::npos == last) ? 0 : last + 1);
        const int valueLength = ReadGrowing(function, section.c_str(), name.c_str(), fileName.c_str(), value);
        const orvex_wstring decodedValue(String(value.data(), (valueLength > 0) ? valueLength : 0));
        // An entry already in the map under the same key is overwritten; other entries stay.
        settings[orvex_wstring(name)] = Variant(decodedValue);
    }
}

void ODBCIniReader::GetKeyValuePairs(
    bool isODBCIni,
    const orvex_wstring& section,
    DSIConnSettingRequestMap& settings)
{
    // A null path opens the running program itself, so an installer library already loaded with it
    // is preferred over the configured one.
    LibraryHandle library(dlopen(nullptr, RTLD_LAZY));
    SQLGetPrivateProfileStringFunction function = Lookup(library.Get());
    if (nullptr == function)
    {
        library.Reset(nullptr);
        const std::string path = OrvexSettingReader::GetODBCInstLib();
        if (!path.empty())
        {
            library.Reset(dlopen(path.c_str(), RTLD_LAZY));
            function = Lookup(library.Get());
        }
    }
    if (nullptr == function)
    {
        throw ODBCInternalException(orvex_wstring(L"NoSQLGetPrivateProfileString"));
    }
    // The installer function takes narrow strings, so both names are converted to the
    // application's character encoding first.
    const Support::EncodingType encoding = orvex_wstring::s_appCharEncoding;
    const orvex_wstring fileName(isODBCIni ? L"odbc.ini" : L"odbcinst.ini");
    GetKeyValuePairsT(function, section.GetAsAnsiString(encoding), fileName.GetAsAnsiString(encoding), settings);
}

// The template's body is visible only here, so other translation units can link to just this
// instantiation.
template void ODBCIniReader::GetKeyValuePairsT<SQLGetPrivateProfileStringFunction, std::string>(
    SQLGetPrivateProfileStringFunction,
    const std::string&,
    const std::string&,
    DSIConnSettingRequestMap&);

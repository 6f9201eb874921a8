#include "DriverSupport/Core/DSDirectoryUtils.h"

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"

#include <cstdlib>
#include <dlfcn.h>

namespace Orvex {
namespace DriverSupport {

namespace {

Support::CriticalSection DRIVER_PATH_CRITICAL_SECTION;
std::string s_driverDirectoryPath;
const char DS_PATH_SEPARATOR = '/';

} // namespace

const std::string& DSDirectoryUtils::GetDirectoryPath()
{
    {
        Support::CriticalSectionLock lock(DRIVER_PATH_CRITICAL_SECTION);
        if (s_driverDirectoryPath.empty())
        {
            // Any address inside this library names the object that holds it.
            Dl_info info{};
            if (dladdr(reinterpret_cast<void*>(&DSDirectoryUtils::GetDirectoryPath), &info) && info.dli_fname)
            {
                // Made absolute now: a name relative to the working directory would
                // follow every later change of directory.
                char* resolved = realpath(info.dli_fname, nullptr);
                const std::string path(resolved ? resolved : "");
                std::free(resolved);
                const std::size_t last = path.rfind(DS_PATH_SEPARATOR);
                if (std::string::npos != last)
                {
                    s_driverDirectoryPath = path.substr(0, last + 1);
                }
            }
        }
    }
    return s_driverDirectoryPath;
}

} // namespace DriverSupport
} // namespace Orvex

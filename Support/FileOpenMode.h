#ifndef ORVEX_SUPPORT_FILEOPENMODE_H
#define ORVEX_SUPPORT_FILEOPENMODE_H

namespace Orvex {
namespace Support {

// The values are fixed: callers pass them as numbers.
enum FileOpenMode
{
    OPEN_READ = 1,          // "rt": read an existing file
    OPEN_WRITE = 2,         // "wt": write; create the file or empty it
    OPEN_APPEND = 3,        // "at": append; create the file if it is missing
    OPEN_READ_UPDATE = 4,   // "r+t": read and write an existing file
    OPEN_WRITE_UPDATE = 5,  // "w+t": read and write; create the file or empty it
    OPEN_APPEND_UPDATE = 6  // "a+t": read and append; create the file if it is missing
};

} // namespace Support
} // namespace Orvex

#endif

#ifndef ORVEX_SUPPORT_LOGLEVEL_H
#define ORVEX_SUPPORT_LOGLEVEL_H

namespace Orvex {
namespace Support {

// A logger at level L writes calls of level K when 1 <= K <= L; LOG_OFF writes nothing.
enum LogLevel
{
    LOG_OFF = 0,
    LOG_FATAL = 1,
    LOG_ERROR = 2,
    LOG_WARNING = 3,
    LOG_INFO = 4,
    LOG_DEBUG = 5,
    LOG_TRACE = 6
};

} // namespace Support
} // namespace Orvex

#endif

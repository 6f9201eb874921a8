#pragma once

namespace Orvex::ODBC::Test
{
// A Driver object of a test tears down process-wide state that the process
// driver set up (the settings, the DSI driver slot, the singletons); this
// puts it back when the test ends.
class ProcessDriverGuard
{
public:
    ProcessDriverGuard();
    ~ProcessDriverGuard();

    ProcessDriverGuard(const ProcessDriverGuard&) = delete;
    ProcessDriverGuard& operator=(const ProcessDriverGuard&) = delete;
};
}

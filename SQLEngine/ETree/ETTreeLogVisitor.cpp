#include "SQLEngine/ETree/ETTreeLogVisitor.h"

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETTreeLog.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

void ETTreeLogVisitor::DefaultVisit(ETNode* node)
{
    const std::string line = std::string(m_curLevel * 4, ' ') +
        node->GetLogString().GetAsAnsiString(Support::orvex_wstring::s_appCharEncoding);
    // The text is an argument, never the format, so a "%" in it is printed as it stands.
    m_log.LogDebug("Orvex::SQLEngine", "ETTreeLogVisitor", "DefaultVisit", "%s", line.c_str());
}

} // namespace SQLEngine
} // namespace Orvex

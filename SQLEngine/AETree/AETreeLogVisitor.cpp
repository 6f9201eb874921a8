#include "SQLEngine/AETree/AETreeLogVisitor.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeLog.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

void AETreeLogVisitor::DefaultVisit(AENode* node)
{
    const std::string line = std::string(m_curLevel * 4, ' ') + node->GetLogString().GetAsAnsiString(Support::orvex_wstring::s_appCharEncoding);
    // The text is an argument, never the format, so a "%" in it is printed as it stands.
    m_log.LogDebug("Orvex::SQLEngine", "AETreeLogVisitor", "DefaultVisit", "%s", line.c_str());
}

} // namespace SQLEngine
} // namespace Orvex

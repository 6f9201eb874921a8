#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

class AETreeLog;

// Writes one indented line per visited node, whatever its kind.
class AETreeLogVisitor : public AENodeVisitor
{
public:
    explicit AETreeLogVisitor(AETreeLog& log) : m_log(log) {}

    void SetCurLevel(unsigned int level) { m_curLevel = level; }
    void DefaultVisit(AENode* node) override;

private:
    AETreeLog& m_log;
    unsigned int m_curLevel = 0;
};

} // namespace SQLEngine
} // namespace Orvex

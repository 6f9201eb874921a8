#pragma once

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

class ETTreeLog;

// Writes one indented line per visited node, whatever its kind.
class ETTreeLogVisitor : public ETNodeVisitor
{
public:
    explicit ETTreeLogVisitor(ETTreeLog& log) : m_log(log) {}

    void SetCurLevel(unsigned int level) { m_curLevel = level; }
    void DefaultVisit(ETNode* node) override;

private:
    ETTreeLog& m_log;
    unsigned int m_curLevel = 0;
};

} // namespace SQLEngine
} // namespace Orvex

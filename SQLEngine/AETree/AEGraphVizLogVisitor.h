#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

class AEGraphVizLog;

// Writes the edge and the label of every child of the visited node.
class AEGraphVizLogVisitor : public AENodeVisitor
{
public:
    explicit AEGraphVizLogVisitor(AEGraphVizLog& log) : m_log(log) {}

    void DefaultVisit(AENode* node) override;

private:
    AEGraphVizLog& m_log;
};

} // namespace SQLEngine
} // namespace Orvex

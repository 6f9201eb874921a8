#pragma once

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;
class AERelationalExpr;

// Whether a data engine could take a filter or a relational operation; the filter optimizer
// asks before it moves a filter below a join. The defaults take everything.
class DSIExtPassdownInformation
{
public:
    DSIExtPassdownInformation() = default;
    virtual ~DSIExtPassdownInformation() = default;

    DSIExtPassdownInformation(const DSIExtPassdownInformation&) = delete;
    DSIExtPassdownInformation& operator=(const DSIExtPassdownInformation&) = delete;

    virtual bool CanHandlePassdown(AEBooleanExpr* filter);

    virtual bool CanHandlePassdown(AERelationalExpr* operation);
};

} // namespace SQLEngine
} // namespace Orvex

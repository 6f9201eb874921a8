#pragma once

#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"

namespace Orvex {
namespace SQLEngine {

// A condition that is nothing but its type, such as "not NULL".
class DSIExtSimpleColumnCondition : public DSIExtColumnCondition
{
public:
    explicit DSIExtSimpleColumnCondition(DSIExtColumnConditionType type) : DSIExtColumnCondition(type) {}

    Support::AutoPtr<DSIExtColumnCondition> Clone() const override
    {
        return Support::AutoPtr<DSIExtColumnCondition>(new DSIExtSimpleColumnCondition(GetConditionType()));
    }
};

} // namespace SQLEngine
} // namespace Orvex

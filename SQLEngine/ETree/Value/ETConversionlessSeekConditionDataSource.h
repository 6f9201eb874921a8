#pragma once

#include "SQLEngine/ETree/Value/ETSeekConditionDataSource.h"

namespace Orvex {
namespace SQLEngine {

// A seek value whose probe already has the index column's type: handed on unchanged, always exact.
class ETConversionlessSeekConditionDataSource : public ETSeekConditionDataSource
{
public:
    // The empty-string-is-NULL setting counts only for character and wide-character types: a
    // NULL probe then seeks the empty string.
    ETConversionlessSeekConditionDataSource(
        Support::SharedPtr<ETValueExpr> value, Support::SqlTypeMetadata* type, bool emptyStringIsNull);

    bool UpdateData(ETSeekConditionDataConversionStatus& status) override;
};

} // namespace SQLEngine
} // namespace Orvex

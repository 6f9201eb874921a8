/*
 * Hands the probe on without conversion, evaluating it only while the cache is marked invalid. An
 * update that evaluates returns true; later ones return false until the cache is invalidated
 * again.
 */
#include "SQLEngine/ETree/Value/ETConversionlessSeekConditionDataSource.h"

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {

bool IsCharacterData(const Support::SqlTypeMetadata* type)
{
    return (nullptr != type) && (type->IsCharacterType() || type->IsWideCharacterType());
}

} // namespace

ETConversionlessSeekConditionDataSource::ETConversionlessSeekConditionDataSource(
    Support::SharedPtr<ETValueExpr> value, Support::SqlTypeMetadata* type, bool emptyStringIsNull)
    : ETSeekConditionDataSource(std::move(value), type, emptyStringIsNull && IsCharacterData(type))
{
}

bool ETConversionlessSeekConditionDataSource::UpdateData(ETSeekConditionDataConversionStatus& status)
{
    // Set before the cache test because a cached value is exact too.
    status = SEEK_DATA_EXACT;
    if (!IsCacheInvalid())
    {
        return false;
    }
    SetData(RetrieveProbe());
    // Cleared last, so an exception while reading the probe leaves the value due for another
    // evaluation.
    SetCacheInvalid(false);
    return true;
}

} // namespace SQLEngine
} // namespace Orvex

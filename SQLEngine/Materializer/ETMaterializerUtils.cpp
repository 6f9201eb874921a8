#include "SQLEngine/Materializer/ETMaterializerUtils.h"

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {
bool IsAnyCharacterType(const Support::SqlTypeMetadata& type)
{
    return type.IsCharacterType() || type.IsWideCharacterType();
}
} // namespace

bool ETMaterializerUtils::IsMetadataEqual(const Support::SqlTypeMetadata& a, const Support::SqlTypeMetadata& b)
{
    if ((a.GetUserDataType() != b.GetUserDataType()) || (a.GetSqlType() != b.GetSqlType()))
    {
        return false;
    }
    if ((0 == a.GetUserDataType()) && IsAnyCharacterType(a) && IsAnyCharacterType(b))
    {
        return a.GetEncoding() == b.GetEncoding();
    }
    if (IsAnyCharacterType(a) || a.IsBinaryType())
    {
        return a.GetLengthOrIntervalPrecision() == b.GetLengthOrIntervalPrecision();
    }
    if (a.IsExactNumericType())
    {
        return (a.GetScale() == b.GetScale()) && (a.GetPrecision() == b.GetPrecision());
    }
    if (a.IsIntervalType())
    {
        return (a.GetLengthOrIntervalPrecision() == b.GetLengthOrIntervalPrecision()) &&
               (a.GetPrecision() == b.GetPrecision());
    }
    return (a.GetLengthOrIntervalPrecision() == b.GetLengthOrIntervalPrecision()) && (a.GetScale() == b.GetScale()) &&
           (a.GetPrecision() == b.GetPrecision()) && (a.IsUnsigned() == b.IsUnsigned());
}

} // namespace SQLEngine
} // namespace Orvex

#include "SQLEngine/AETree/AESemantics.h"

#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

namespace Orvex {
namespace SQLEngine {

void AESemantics::ValidatePredicateOperands(short leftType, short rightType, PSNonTerminalType construct)
{
    Support::SqlDataTypeUtilities* types = Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    if (PS_NT_LIKE == construct && !(types->IsAnyCharacterType(leftType) && types->IsAnyCharacterType(rightType)))
    {
        throw SESqlErrorException(SESqlError(LikePredicateRequiresCharTypes));
    }
    if (types->IsBinaryType(leftType) || types->IsBinaryType(rightType))
    {
        throw SESqlErrorException(SESqlError(CompareBinaryTypesNotSupported));
    }
}

} // namespace SQLEngine
} // namespace Orvex

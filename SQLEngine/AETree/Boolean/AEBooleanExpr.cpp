/*
 * Holds what conditions have in common: their owned type and column metadata, and casts that
 * refuse by default. A concrete class overrides the casts that fit it, so a wrong cast throws
 * instead of returning null.
 */
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/Boolean/AEBooleanExpr";
}

AEBooleanExpr::AEBooleanExpr() = default;

// Both descriptions are copied deeply, so the copy and the original never share or free the same
// object; an absent one stays null.
AEBooleanExpr::AEBooleanExpr(const AEBooleanExpr& other)
    : AENode(other),
      m_metadata(other.m_metadata ? new Support::SqlTypeMetadata(*other.m_metadata) : nullptr),
      m_columnMetadata(other.m_columnMetadata ? new DSI::DSIColumnMetadata(*other.m_columnMetadata) : nullptr),
      m_optimized(other.m_optimized)
{
}

// Children go first (with the derived holders), then the column metadata, then the metadata.
AEBooleanExpr::~AEBooleanExpr() = default;

void AEBooleanExpr::SetMetadata(Support::SqlTypeMetadata* metadata)
{
    // The node becomes the owner, so the caller must not delete the pointer afterwards.
    m_metadata.Attach(metadata);
}

void AEBooleanExpr::SetColumnMetadata(DSI::DSIColumnMetadata* metadata)
{
    m_columnMetadata.Attach(metadata);
}

// Each use defines the const and non-const cast; for And, both throw an error naming "GetAsAnd".
#define AE_REFUSE_BOOLEAN_CAST(Name)                                                                   \
    AE##Name* AEBooleanExpr::GetAs##Name() { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }      \
    const AE##Name* AEBooleanExpr::GetAs##Name() const { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }
AE_REFUSE_BOOLEAN_CAST(BinaryBooleanExpr)
AE_REFUSE_BOOLEAN_CAST(And)
AE_REFUSE_BOOLEAN_CAST(BooleanTrue)
AE_REFUSE_BOOLEAN_CAST(Comparison)
AE_REFUSE_BOOLEAN_CAST(ExistsPredicate)
AE_REFUSE_BOOLEAN_CAST(InPredicate)
AE_REFUSE_BOOLEAN_CAST(LikePredicate)
AE_REFUSE_BOOLEAN_CAST(Not)
AE_REFUSE_BOOLEAN_CAST(NullPredicate)
AE_REFUSE_BOOLEAN_CAST(Or)
AE_REFUSE_BOOLEAN_CAST(QuantifiedComparison)
#undef AE_REFUSE_BOOLEAN_CAST

} // namespace SQLEngine
} // namespace Orvex

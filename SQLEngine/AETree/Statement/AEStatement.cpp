#include "SQLEngine/AETree/Statement/AEStatement.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/Statement/AEStatement";
}

#define AE_REFUSE_STATEMENT_CAST(Name)                                                                 \
    AE##Name* AEStatement::GetAs##Name() { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }        \
    const AE##Name* AEStatement::GetAs##Name() const { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }
AE_STATEMENT_CAST_CLASSES(AE_REFUSE_STATEMENT_CAST)
#undef AE_REFUSE_STATEMENT_CAST

} // namespace SQLEngine
} // namespace Orvex

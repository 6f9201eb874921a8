#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/Parser/PSDataType.h"
#include "SQLEngine/Parser/PSFlagValue.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "SQLEngine/SEComparisonType.h"
#include "SQLEngine/SEQuantifierType.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex {
namespace DSI {
class IColumn;
struct DSIColumnMetadata;
} // namespace DSI
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AEColumn;
class AENode;
class DSIExtDataEngineContext;
struct AEQColumnName;
struct AEQTableName;
class PSParseNode;

// Small services that tree building, the value nodes and the predicates share.
class AEUtils
{
public:
    // Integer, exact and approximate numeric types, and BIT.
    static bool IsTypeNumeric(Support::SqlTypeMetadata* metadata);
    // For an integer type, whether both operands are unsigned; true for every other type.
    static bool IsCoercedTypeUnsigned(short sqlType, bool leftUnsigned, bool rightUnsigned);
    // The higher-ranked of the two types; the first when neither is ranked.
    static short ComputeTypeUsingPrecedence(short left, short right);
    // The conversion class bit of a type; "InvalidSqlDataType" for a type of no class.
    static std::uint32_t SqlTypeToBitMask(short sqlType);
    static bool IsConversionLegal(short from, short to);
    // A new description with the source's type, sign, length, scale, precision, encoding and octet length.
    static Support::AutoPtr<Support::SqlTypeMetadata> CloneMetadata(Support::SqlTypeMetadata* source);

    // Column size, nullability, collating coercibility and collating sequence.
    static void CopyColMetadata(DSI::IColumn* from, DSI::DSIColumnMetadata* to);
    static void CopyColMetadata(DSI::DSIColumnMetadata* from, DSI::DSIColumnMetadata* to);

    // "c.s.t", "c..t", "s.t" or "t".
    static Support::orvex_wstring GetQualifier(const AEQTableName& name);
    // The qualifier and the column name; an empty column name is refused.
    static Support::orvex_wstring GetQColString(const AEQColumnName& name);
    static Support::orvex_wstring GetQColString(AEColumn* column);
    // Reads the four name parts (catalog, schema, table, column) of a column reference.
    static void GetColumnNames(PSParseNode* node, AEQColumnName& out);
    // The text without its enclosing ch characters; unchanged unless it begins with ch.
    static Support::orvex_wstring StripCharFromEnds(const Support::orvex_wstring& text, const Support::orvex_wstring& ch);

    // Defaults and checks the catalog and schema of a name against what the data source supports:
    // a lone schema of a source without schemas is its catalog; with useCurrentCatalog a missing
    // catalog becomes the current one. The names are unchanged when it throws.
    static void AdjustCatalogAndSchema(DSIExtDataEngineContext* context, Support::orvex_wstring& catalog,
        Support::orvex_wstring& schema, bool useCurrentCatalog);
    // "InvalidOpDriverReadOnly" naming the statement when the data source is read-only.
    static void CheckReadOnly(DSIExtDataEngineContext* context, const Support::orvex_wstring& statementName);

    static SEComparisonType TranslatePTComparisonType(PSNonTerminalType type);
    static SEQuantifierType TranslatePTQuantifierFlag(PSFlagValue flag);

    // The first node of the type in pre-order, the root first; null when there is none.
    static AENode* FindNextAENodeOfType(AENode* root, AENodeType type);
    // The first parse node of the data type in pre-order; an identifier must also have the text.
    static PSParseNode* FindNextParseNodeOfType(PSParseNode* root, PSDataType type, const Support::orvex_wstring& text);
    // A dynamic parameter, or the negation of one.
    static bool IsDynamicParameter(AENode* node);

    AEUtils() = delete;
};

} // namespace SQLEngine
} // namespace Orvex

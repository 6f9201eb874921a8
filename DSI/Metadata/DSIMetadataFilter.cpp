#include "DSI/Metadata/DSIMetadataFilter.h"

#include "DSI/DSITypeUtilities.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstdint>
#include <cstring>

namespace Orvex::DSI {

bool DSIMetadataFilter::Filter(const Support::orvex_wstring& value) const
{
    Support::SqlData* holder = GetSqlData();
    if (value.IsNull())
    {
        holder->SetNull(true);
    }
    else if (holder->GetMetadata()->IsCharacterType() || holder->GetMetadata()->IsWideCharacterType())
    {
        // Filter() reads the holder in the holder's encoding, so the text is
        // written in that encoding, not as raw UTF-16.
        DSITypeUtilities::OutputWVarCharStringData(value, holder, 0, -1);
    }
    else
    {
        // A numeric holder has room for its one value only.
        const std::int16_t number = Support::NumberConverter::ConvertWStringToInt16(value, true);
        std::memcpy(holder->GetBuffer(), &number, sizeof(number));
        holder->SetNull(false);
    }
    return Filter();
}

} // namespace Orvex::DSI

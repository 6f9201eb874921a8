#pragma once

#include "ODBC/Attributes/IAttributeChangedListener.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSection.h"

#include <map>
#include <vector>

namespace Orvex
{
namespace Support
{
class IWarningListener;
}
namespace ODBC
{
// The common base of the environment, connection and statement attribute
// sets: the values the ODBC layer keeps itself, under one recursive lock, the
// conversions between the application's value and length pairs and typed
// values, and the listeners told after a change.
class Attributes : public IAttributeChangedListener
{
public:
    explicit Attributes(Support::IWarningListener* warningListener);

    virtual ~Attributes();

    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    virtual void GetAttribute(long attribute, void* value, long bufferLength, long* stringLength) = 0;

    virtual void SetAttribute(long attribute, void* value, long stringLength) = 0;

    // A listener registered twice is kept once.
    void RegisterListener(IAttributeChangedListener* listener);

    virtual void UnregisterListener(IAttributeChangedListener* listener);

    // Writes the value into the application's buffer (when not null) and its
    // length (when asked for); a cut text posts 01004 to `listener`.
    static void ExtractAttrData(
        Support::IWarningListener* listener,
        const Support::AttributeData* data,
        long bufferLength,
        void* value,
        long* stringLength);

    // A new value, owned by the caller, from the application's input: ODBC
    // passes integers in the pointer itself; text is SQLWCHAR with a byte length.
    static Support::AttributeData* MakeNewAttrData(void* value, Support::AttributeType type, long length);

protected:
    // Called by the derived classes while they hold the lock.
    void NotifyAttributeChanged(long attribute, void* value, long length);

    // Takes ownership of `data`; deletes a value it replaces.
    void StoreValue(long attribute, Support::AttributeData* data);

    // Null when the attribute has no value here.
    Support::AttributeData* FindValue(long attribute) const;

    Support::IWarningListener* GetWarningListener() const { return m_warningListener; }

    Support::CriticalSection& GetCriticalSection() { return m_criticalSection; }

private:
    std::map<long, Support::AttributeData*> m_attributeValues;

    std::vector<IAttributeChangedListener*> m_listeners;

    Support::IWarningListener* m_warningListener;

    Support::CriticalSection m_criticalSection;
};
}
}

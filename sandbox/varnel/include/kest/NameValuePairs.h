#pragma once
// Forms: rows of a name and a value item. A NameValuePairGroup adds the rows; NameValuePairs is a plain group
// of rows, NameValuePairBlock a captioned one (a block of a property palette).
#include <kest/Item.h>
#include <kest/Text.h>

#include <olta/DebugMessageMgr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kest {

// A row: the name (a Text shown as its label), a value item of the kind asked for, and a description.
class NameValuePair : public Item {
public:
    static constexpr std::uint8_t Type = 11;

    // The name shows the info's caption; the value is an item of that kind (Text, ComboBoxButton, Block, a
    // button ...), or none for a kind that cannot be a value. With valueBelowName the value takes a line of
    // its own under the name.
    NameValuePair(Item* owner, const Info& info, std::uint8_t valueType, bool valueBelowName);
    bool onIsA(std::uint8_t type) const override;

    Text* name() const { return m_name; }
    Item* value() const { return m_value; }
    bool isValueBelowName() const { return m_valueBelowName; }

    void setDescription(const std::wstring& description);
    const std::wstring& description() const { return m_description; }

protected:
    void onChildRemoving(Item& child) override;

private:
    Text* m_name = nullptr;
    Item* m_value = nullptr;
    bool m_valueBelowName;
    std::wstring m_description;
};

class NameValuePairGroup {
public:
    virtual ~NameValuePairGroup() = default;

    // Adds a row whose value is a T and answers the value; null (with a warning, adding nothing) when no
    // value of that kind could be made.
    template <class T>
    T* addItem(const Info& info);

    // The item that owns the rows.
    virtual Item* onGetSelf() = 0;
    const std::vector<olta::OwnerPtr<Item>>& rawContents() const;

protected:
    NameValuePairGroup() = default;
    NameValuePairGroup(const NameValuePairGroup&) = default;
    NameValuePairGroup& operator=(const NameValuePairGroup&) = default;
};

class NameValuePairs : public Item, public NameValuePairGroup {
public:
    static constexpr std::uint8_t Type = 9;

    explicit NameValuePairs(Item* parent);
    bool onIsA(std::uint8_t type) const override;
    Item* onGetSelf() override { return this; }
    using Item::rawContents;

    // Lays the rows out afresh; a form calls it before it is shown.
    void dumpContents();
};

class NameValuePairBlock : public Item, public NameValuePairGroup {
public:
    static constexpr std::uint8_t Type = 10;

    explicit NameValuePairBlock(Item* parent);
    bool onIsA(std::uint8_t type) const override;
    Item* onGetSelf() override { return this; }
    using Item::rawContents;

    // The block's caption (and tooltip).
    void assignInfo(const Info& info) { assignItemInfo(info); }
};

template <class T>
T* NameValuePairGroup::addItem(const Info& info)
{
    olta::OwnerPtr<NameValuePair> pair(new NameValuePair(onGetSelf(), info, T::Type, false));
    Item* value = pair->value();
    if (!value) {
        olta::DebugMessageMgr::ShowDebugWarn("KEST\\Varnel\\Base\\Items\\NameValuePairs", __LINE__,
                                             "kest::NameValuePairGroup::addItem", L"value is null", L"Varnel",
                                             L"2026-12-27");
        return nullptr;
    }
    if (value->type() != T::Type && !value->onIsA(T::Type)) {
        olta::DebugMessageMgr::ShowDebugWarn("KEST\\Varnel\\Base\\Items\\NameValuePairs", __LINE__,
                                             "kest::NameValuePairGroup::addItem", L"val is null", L"Varnel",
                                             L"2026-12-27");
        return nullptr;
    }
    onGetSelf()->appendChild(olta::OwnerPtr<Item>(std::move(pair)));
    return static_cast<T*>(value);
}

} // namespace kest

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace cellforge {

// A single-line text field as the dialog logic sees it. Texts are UTF-8.
class TextField {
public:
    virtual ~TextField() = default;

    virtual std::string text() const = 0;
    // The same text: nothing happens. Otherwise the text is replaced and the
    // change notification runs once, before setText returns.
    virtual void setText(std::string_view text) = 0;

    // The filled flag lives with the field, in its integer tag.
    virtual int tag() const = 0;
    virtual void setTag(int tag) = 0;

    // Runs after every change of the text, the program's and the user's.
    void setChangeNotification(std::function<void()> notification) {
        changed_ = std::move(notification);
    }

protected:
    void notifyChanged() {
        if (changed_)
            changed_();
    }

private:
    std::function<void()> changed_;
};

// A field held in memory, standing in for an on-screen one.
class PlainTextField final : public TextField {
public:
    std::string text() const override { return text_; }
    void setText(std::string_view text) override;
    int tag() const override { return tag_; }
    void setTag(int tag) override { tag_ = tag; }

    // What the user's typing, deleting or pasting does: refused on a read-only
    // field, otherwise the same change and notification as setText.
    bool edit(std::string_view text);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

private:
    std::string text_;
    int tag_ = 0;
    bool readOnly_ = false;
};

} // namespace cellforge

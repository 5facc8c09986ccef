#pragma once
// A translation component of one form: the form's translatable texts (captions, hints, menu
// items) in every language, and named messages the form may show. Attached to the language
// dispatcher, it rewrites the texts whenever the dispatcher's language changes. The first
// language is the one the form was designed in; a text missing in another language, or a
// language the component does not carry, shows the design text.
//
// A form keeps its translation component at least as long as the controls it writes to.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::lang {

class TLanguageDispatcher;

class TTranslation {
public:
    /// Writes a text into the property it translates (a control's caption, a hint...).
    using TextSetter = std::function<void(const std::string&)>;

    TTranslation() = default;
    /// Detaches from the dispatcher.
    ~TTranslation();
    TTranslation(const TTranslation&) = delete;
    TTranslation& operator=(const TTranslation&) = delete;

    /// Attaches to a dispatcher (nullptr detaches) and takes its active language at once.
    void SetDispatcher(TLanguageDispatcher* dispatcher);
    TLanguageDispatcher* Dispatcher() const { return dispatcher_; }

    /// Adds a translatable property named `name` (by convention "Component.Property"), its
    /// texts in language order, and how to write it. The text of the active language is
    /// written at once.
    void AddProperty(std::string name, std::vector<std::string> texts, TextSetter apply);
    /// Adds a named message, its texts in language order.
    void AddMessage(std::string name, std::vector<std::string> texts);

    /// A property's text in the active language; "" when there is no such property.
    std::string PropertyText(std::string_view name) const;
    /// A message in the active language; "" when there is no such message.
    std::string GetText(std::string_view name) const;

    int ActiveLanguage() const { return activeLanguage_; }
    /// Rewrites every property in `language` (from 1).
    void SetActiveLanguage(int language);

private:
    friend class TLanguageDispatcher;
    struct Entry {
        std::string name;
        std::vector<std::string> texts;
        TextSetter apply;
    };
    std::string TextIn(const Entry& entry) const;
    static const Entry* Find(const std::vector<Entry>& entries, std::string_view name);

    TLanguageDispatcher* dispatcher_ = nullptr;
    int activeLanguage_ = 1;
    std::vector<Entry> properties_;
    std::vector<Entry> messages_;
};

} // namespace korvu::lang

#include "platform/lang/TTranslation.h"

#include "platform/core/Strings.h"
#include "platform/lang/TLanguageDispatcher.h"

namespace korvu::lang {

TTranslation::~TTranslation() {
    SetDispatcher(nullptr);
}

void TTranslation::SetDispatcher(TLanguageDispatcher* dispatcher) {
    if (dispatcher == dispatcher_)
        return;
    if (dispatcher_)
        dispatcher_->Detach(this);
    dispatcher_ = dispatcher;
    if (dispatcher_) {
        dispatcher_->Attach(this);
        SetActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

void TTranslation::AddProperty(std::string name, std::vector<std::string> texts, TextSetter apply) {
    properties_.push_back({std::move(name), std::move(texts), std::move(apply)});
    const Entry& entry = properties_.back();
    if (entry.apply)
        entry.apply(TextIn(entry));
}

void TTranslation::AddMessage(std::string name, std::vector<std::string> texts) {
    messages_.push_back({std::move(name), std::move(texts), nullptr});
}

const TTranslation::Entry* TTranslation::Find(const std::vector<Entry>& entries,
                                              std::string_view name) {
    for (const Entry& entry : entries)
        if (SameText(entry.name, name))
            return &entry;
    return nullptr;
}

std::string TTranslation::PropertyText(std::string_view name) const {
    const Entry* entry = Find(properties_, name);
    return entry ? TextIn(*entry) : std::string();
}

std::string TTranslation::GetText(std::string_view name) const {
    const Entry* entry = Find(messages_, name);
    return entry ? TextIn(*entry) : std::string();
}

std::string TTranslation::TextIn(const Entry& entry) const {
    if (entry.texts.empty())
        return {};
    const int index = activeLanguage_ - 1;
    if (index >= 0 && index < static_cast<int>(entry.texts.size()) &&
        !entry.texts[static_cast<std::size_t>(index)].empty())
        return entry.texts[static_cast<std::size_t>(index)];
    return entry.texts.front();
}

void TTranslation::SetActiveLanguage(int language) {
    activeLanguage_ = language;
    for (const Entry& entry : properties_)
        if (entry.apply)
            entry.apply(TextIn(entry));
}

} // namespace korvu::lang

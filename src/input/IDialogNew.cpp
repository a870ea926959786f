#include "input/IDialogNew.h"

namespace {
DialogNewFactory& Factory()
{
    static DialogNewFactory factory;
    return factory;
}
} // namespace

DialogNewFactory InstallDialogNewFactory(DialogNewFactory factory)
{
    DialogNewFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

std::unique_ptr<IDialogNew> CreateDialogNew(CWnd* parent)
{
    return Factory() ? Factory()(parent) : nullptr;
}

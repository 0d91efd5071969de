#include "connection/ConnectionSubsystem.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/FormRegistry.h"
#include "services/AppContext.h"

namespace {
// Stands in for the main window until it is built.
class PlaceholderMain : public Form {
public:
    PlaceholderMain() {
        setWindowTitle(QStringLiteral("Corvane Vr. 1.05"));
        setFixedSize(729, 481);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Corvane"), this));
    }
};
}  // namespace

ConnectionSubsystem::ConnectionSubsystem(AppContext& ctx, PivotSubsystem& pivot)
    : ctx(ctx), pivot(pivot) {
    ctx.forms.setFactory(FormId::frmMainlayout, [] { return new PlaceholderMain; });
}

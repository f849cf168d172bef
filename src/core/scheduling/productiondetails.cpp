/*
 * Copies the production details out of a schedule into a plain value that can be edited apart from
 * it, writes them back, and loads the company logo. ReadProductionDetails and
 * ApplyProductionDetails mirror each other, so a field added to one has to be added to the other.
 * LoadLogo turns a path into a fitted picture or an error, and OpenLogo runs it on the schedule's
 * own link.
 */
#include "core/scheduling/productiondetails.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/scheduling/picture.h"

namespace kv {

ProductionDetails ReadProductionDetails(const Schedule &s)
{
    ProductionDetails d;
    d.ProdTitle = s.ProdTitle;
    d.Company = s.Company;
    d.Address = SplitCommaText(s.Address);
    d.Producer = s.Producer;
    d.Director = s.Director;
    d.FirstAD = s.FirstAD;
    d.ProdManager = s.ProdManager;
    d.ScriptBy = s.ScriptBy;
    d.Reference = s.Reference;
    d.PreparedBy = s.PreparedBy;
    d.LogoFile = s.LogoFile;
    d.UnitCall = s.UnitCall;
    d.CostumeCall = s.CostumeCall;
    d.MakeupCall = s.MakeupCall;
    d.WrapTime = s.WrapTime;
    // Contact rows count from 1, so row 0 of the array stays empty.
    for (int row = 1; row <= ContactRows; ++row) {
        for (int v = 0; v < ShownContactValues; ++v)
            d.Contacts[row][v] = s.Contacts[row][v];
    }
    return d;
}

void ApplyProductionDetails(Schedule &s, const ProductionDetails &d)
{
    // Comes before the first assignment, so that the undo step holds the old values.
    s.SaveUndo(ProductionDetailsCaption);
    s.ProdTitle = d.ProdTitle;
    s.Company = d.Company;
    s.Address = JoinCommaText(d.Address);
    s.Producer = d.Producer;
    s.Director = d.Director;
    s.FirstAD = d.FirstAD;
    s.ProdManager = d.ProdManager;
    s.ScriptBy = d.ScriptBy;
    s.Reference = d.Reference;
    s.PreparedBy = d.PreparedBy;
    s.LogoFile = d.LogoFile;
    s.UnitCall = d.UnitCall;
    s.CostumeCall = d.CostumeCall;
    s.MakeupCall = d.MakeupCall;
    s.WrapTime = d.WrapTime;
    for (int row = 1; row <= ContactRows; ++row) {
        for (int v = 0; v < ShownContactValues; ++v)
            s.Contacts[row][v] = d.Contacts[row][v];
    }
    s.UpdateCaption();
    s.SetModified();
    s.listener().repaintBoard();
}

LogoPicture LoadLogo(const QString &path, const QString &failure)
{
    LogoPicture logo;
    if (path.isEmpty())
        return logo;
    const std::optional<QImage> picture = LoadPicture(path);
    if (!picture || picture->isNull()) {
        logo.Error = failure;
        return logo;
    }
    logo.Fitted = FitPicture(*picture, LogoBoxWidth, LogoBoxHeight);
    return logo;
}

LogoPicture OpenLogo(Schedule &s)
{
    LogoPicture logo = LoadLogo(s.LogoFile, BrokenLogoText);
    // An empty path gives no error, so only a link that failed to load is cleared.
    if (!logo.Error.isEmpty())
        s.LogoFile.clear();
    return logo;
}

} // namespace kv

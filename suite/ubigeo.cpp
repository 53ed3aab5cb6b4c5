/*
 * A location picker that loads the department, province and district lists from PARAM once,
 * narrows them to the chosen zones, and keeps three drop-down lists in step with the chosen
 * district code. Each setter and each zone change ends in filter(), and filter() and
 * setCodigoubigeo() end in showCode(), which refills the lists top-down and selects the entries
 * matching the code's leading characters. The combo items are added in the same order as the
 * offered vectors, so a combo's list index always indexes its offered vector. The flag showing_
 * separates list changes made by code from clicks by the user.
 */
#include "suite/ubigeo.h"

#include <utility>

#include "platform/db/database.h"
#include "platform/vb/strings.h"

namespace suite {

namespace {

constexpr std::size_t kZoneStarts = 101;
constexpr std::size_t kZoneLengths = 10;

// Reads one PARAM list ordered by Argumento: the trimmed Argumento is the code, the first `width`
// characters of Funcion the name, and characters 101 to 110 of Funcion the zone flags (vb::Mid
// counts from 1). A Funcion shorter than 101 characters gives empty flags.
std::vector<UbigeoVXD::Place> readList(db::Database& database, const char* table, int width) {
    std::vector<UbigeoVXD::Place> places;
    db::Recordset rs = database.query(
        "SELECT Argumento, Funcion FROM PARAM WHERE Numero=? ORDER BY Argumento", {table});
    for (; !rs.eof(); rs.moveNext()) {
        const std::string func = rs["Funcion"].text();
        places.push_back({vb::Trim(rs["Argumento"].text()),
                         vb::Trim(vb::Mid(func, 1, static_cast<std::size_t>(width))),
                         vb::Trim(vb::Mid(func, kZoneStarts, kZoneLengths))});
    }
    return places;
}

// Whether the flags and the mask share a "1".
bool sharesZone(const std::string& zones, const std::string& mask) {
    // Compares position by position up to the shorter string, so flags "0010" and mask "001" share
    // zone 3, while flags "0001" and mask "001" share nothing.
    for (std::size_t i = 0; i < zones.size() && i < mask.size(); ++i)
        if (zones[i] == '1' && mask[i] == '1') return true;
    return false;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

UbigeoVXD::UbigeoVXD(forms::Form& form, std::string name) : Frame(form, std::move(name)) {
    setCaption("Ubicación geográfica");
    lblDepartamento.setCaption("Departamento");
    lblProvincia.setCaption("Provincia");
    lblDistrito.setCaption("Distrito");
    // Rows are 600 twips apart, starting at 300; each label sits 60 twips below the top of its
    // combo.
    int top = 300;
    using Row = std::pair<forms::Label*, forms::ComboBox*>;
    for (const Row& labelAndCombo : {Row{&lblDepartamento, &cboDepartamento},
                            Row{&lblProvincia, &cboProvincia}, Row{&lblDistrito, &cboDistrito}}) {
        labelAndCombo.first->move(120, top + 60, 1200, 255);
        labelAndCombo.second->move(1400, top, 3600, 315);
        labelAndCombo.second->setStyle(forms::vbComboDropdownList);
        top += 600;
    }
    cboDepartamento.Click = [this] {
        // Handlers return at once while showCode() sets the lists, so presetting a code does not
        // clear it again.
        if (showing_) return;
        // A new department drops the chosen district, then empties or refills the lists below it.
        codigoubigeo_.clear();
        fillProvinces();
        fillDistricts();
    };
    cboProvincia.Click = [this] {
        if (showing_) return;
        codigoubigeo_.clear();
        fillDistricts();
    };
    cboDistrito.Click = [this] {
        if (showing_) return;
        const int i = cboDistrito.listIndex();
        // listIndex() is -1 when nothing is chosen; that leaves the code empty.
        codigoubigeo_ = i >= 0 ? offeredDistricts_[static_cast<std::size_t>(i)].codigo : "";
    };
}

void UbigeoVXD::setBaseDatos(db::Database& database) {
    // Department names take the first 25 characters of Funcion, province and district names the
    // first 30.
    departments_ = readList(database, "030", 25);
    provinces_ = readList(database, "031", 30);
    districts_ = readList(database, "001", 30);
    filter();
}

// Each zone setter refilters at once, so the lists follow every single property change.
void UbigeoVXD::setZonafrontera(const std::string& m) { zonafrontera_ = m; filter(); }
void UbigeoVXD::setRegionamazonia(const std::string& m) { regionamazonia_ = m; filter(); }
void UbigeoVXD::setSelfrontera(const std::string& s) { selfrontera_ = s; filter(); }
void UbigeoVXD::setSelamazonia(const std::string& s) { selamazonia_ = s; filter(); }

void UbigeoVXD::setCodigoubigeo(const std::string& codigo) {
    // The code is kept even when no list offers it; showCode() then leaves the unmatched lists
    // unselected.
    codigoubigeo_ = codigo;
    showCode();
}

bool UbigeoVXD::offered(const Place& d) const {
    // Only the exact text "A" turns a selection on; "T" or any other value leaves it off.
    const bool byAmazonia = selamazonia_ == "A";
    const bool byBorder = selfrontera_ == "A";
    if (!byAmazonia && !byBorder) return true;
    // A district without flags passes every active zone filter.
    if (d.zones.empty()) return true;
    return (byAmazonia && sharesZone(d.zones, regionamazonia_)) ||
           (byBorder && sharesZone(d.zones, zonafrontera_));
}

// Keeps the districts that pass offered(), then keeps each department or province whose code
// begins a kept district's code: department "15" and province "1501" stay while district "150101"
// is offered. The offered province and district lists for the current choice are rebuilt later, by
// showCode().
void UbigeoVXD::filter() {
    std::vector<Place> districts;
    for (const Place& d : districts_)
        if (offered(d)) districts.push_back(d);
    auto offersPrefix = [&](const std::string& prefix) {
        for (const Place& d : districts)
            if (startsWith(d.codigo, prefix)) return true;
        return false;
    };
    std::vector<Place> departments, provinces;
    for (const Place& d : departments_)
        if (offersPrefix(d.codigo)) departments.push_back(d);
    for (const Place& p : provinces_)
        if (offersPrefix(p.codigo)) provinces.push_back(p);
    zoneDistricts_ = std::move(districts);
    zoneProvinces_ = std::move(provinces);
    offeredDepartments_ = std::move(departments);
    showCode();
}

void UbigeoVXD::fillDepartments() {
    cboDepartamento.clear();
    for (const Place& d : offeredDepartments_) cboDepartamento.addItem(d.name);
}

void UbigeoVXD::fillProvinces() {
    cboProvincia.clear();
    offeredProvinces_.clear();
    const int i = cboDepartamento.listIndex();
    if (i < 0) return;
    // Index i is valid because fillDepartments() adds one item per entry of offeredDepartments_,
    // in order.
    const std::string& department = offeredDepartments_[static_cast<std::size_t>(i)].codigo;
    for (const Place& p : zoneProvinces_)
        if (startsWith(p.codigo, department)) {
            // offeredProvinces_ grows alongside the combo so both keep the same order and indexes.
            offeredProvinces_.push_back(p);
            cboProvincia.addItem(p.name);
        }
}

void UbigeoVXD::fillDistricts() {
    cboDistrito.clear();
    offeredDistricts_.clear();
    const int i = cboProvincia.listIndex();
    if (i < 0) return;
    const std::string& province = offeredProvinces_[static_cast<std::size_t>(i)].codigo;
    for (const Place& d : zoneDistricts_)
        if (startsWith(d.codigo, province)) {
            offeredDistricts_.push_back(d);
            cboDistrito.addItem(d.name);
        }
}

void UbigeoVXD::showCode() {
    // Set before any list changes, so the Click handlers ignore everything done here.
    showing_ = true;
    auto chooseItem = [](forms::ComboBox& combo, const std::vector<Place>& places,
                     const std::string& codigo) {
        for (std::size_t i = 0; i < places.size(); ++i)
            if (!codigo.empty() && places[i].codigo == codigo) {
                combo.setListIndex(static_cast<int>(i));
                return;
            }
    };
    fillDepartments();
    // A code "150101" selects department "15", then province "1501", then district "150101", each
    // looked up only among what the list above allows.
    chooseItem(cboDepartamento, offeredDepartments_, vb::Left(codigoubigeo_, 2));
    fillProvinces();
    chooseItem(cboProvincia, offeredProvinces_, vb::Left(codigoubigeo_, 4));
    fillDistricts();
    chooseItem(cboDistrito, offeredDistricts_, codigoubigeo_);
    showing_ = false;
}

}  // namespace suite

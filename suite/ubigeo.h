#pragma once
#include <string>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"

namespace db { class Database; }

namespace suite {

// The suite's location picker: department, province and district chosen
// from the PARAM lists 030, 031 and 001, the chosen district's six-digit
// code in `codigoubigeo`.
//
// Zones: a district row of list 001 may carry zone flags at characters
// 101 to 110 of its Funcion, one character per zone ("1" = belongs). With a
// selection property at "A" the picker offers only the districts whose
// flags share a "1" with the matching mask (`selamazonia` with
// `regionamazonia`, `selfrontera` with `zonafrontera`), and the provinces
// and departments that hold them; a district without flags belongs to
// every zone. With the selections at "T" (their initial value) every
// location is offered.
class UbigeoVXD : public forms::Frame {
public:
    UbigeoVXD(forms::Form& form, std::string name);

    // The database the lists come from; reads them at once.
    void setBaseDatos(db::Database& database);

    const std::string& zonafrontera() const { return zonafrontera_; }
    void setZonafrontera(const std::string& mask);
    const std::string& regionamazonia() const { return regionamazonia_; }
    void setRegionamazonia(const std::string& mask);
    const std::string& selfrontera() const { return selfrontera_; }
    void setSelfrontera(const std::string& s);
    const std::string& selamazonia() const { return selamazonia_; }
    void setSelamazonia(const std::string& s);
    // The chosen location; "" while no district is chosen. Setting it
    // presets the three lists (a code they do not offer is kept as it is).
    const std::string& codigoubigeo() const { return codigoubigeo_; }
    void setCodigoubigeo(const std::string& codigo);
    // Kept for the suite's interface; the picker never fills them itself.
    std::string descripcionubigeo, mensajeerror, titulomensajeerror;

    forms::Label lblDepartamento{*this, "lblDepartamento"};
    forms::ComboBox cboDepartamento{*this, "cboDepartamento"};
    forms::Label lblProvincia{*this, "lblProvincia"};
    forms::ComboBox cboProvincia{*this, "cboProvincia"};
    forms::Label lblDistrito{*this, "lblDistrito"};
    forms::ComboBox cboDistrito{*this, "cboDistrito"};

    struct Place {
        std::string codigo, name, zones;
    };
    // What the three lists offer now, in their order.
    const std::vector<Place>& departments() const { return offeredDepartments_; }
    const std::vector<Place>& provinces() const { return offeredProvinces_; }
    const std::vector<Place>& districts() const { return offeredDistricts_; }

private:
    bool offered(const Place& district) const;
    // Rebuilds the offered lists after a zone change and shows the code again.
    void filter();
    void fillDepartments();
    void fillProvinces();
    void fillDistricts();
    void showCode();

    std::vector<Place> departments_, provinces_, districts_;
    std::vector<Place> zoneProvinces_, zoneDistricts_;  // of the zone
    std::vector<Place> offeredDepartments_, offeredProvinces_, offeredDistricts_;
    std::string zonafrontera_, regionamazonia_;
    std::string selfrontera_ = "T", selamazonia_ = "T";
    std::string codigoubigeo_;
    bool showing_ = false;  // the lists are being set by code
};

}  // namespace suite

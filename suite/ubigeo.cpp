#include "suite/ubigeo.h"

#include <utility>

#include "platform/db/database.h"
#include "platform/vb/strings.h"

namespace suite {

namespace {

constexpr std::size_t kInicioZonas = 101;
constexpr std::size_t kLargoZonas = 10;

std::vector<UbigeoVXD::Lugar> leerLista(db::Database& base, const char* numero, int largo) {
    std::vector<UbigeoVXD::Lugar> lista;
    db::Recordset rs = base.query(
        "SELECT Argumento, Funcion FROM PARAM WHERE Numero=? ORDER BY Argumento", {numero});
    for (; !rs.eof(); rs.moveNext()) {
        const std::string funcion = rs["Funcion"].text();
        lista.push_back({vb::Trim(rs["Argumento"].text()),
                         vb::Trim(vb::Mid(funcion, 1, static_cast<std::size_t>(largo))),
                         vb::Trim(vb::Mid(funcion, kInicioZonas, kLargoZonas))});
    }
    return lista;
}

// Whether the flags and the mask share a "1".
bool comparten(const std::string& zonas, const std::string& mascara) {
    for (std::size_t i = 0; i < zonas.size() && i < mascara.size(); ++i)
        if (zonas[i] == '1' && mascara[i] == '1') return true;
    return false;
}

bool empiezaCon(const std::string& s, const std::string& prefijo) {
    return s.compare(0, prefijo.size(), prefijo) == 0;
}

}  // namespace

UbigeoVXD::UbigeoVXD(forms::Form& form, std::string name) : Frame(form, std::move(name)) {
    setCaption("Ubicación geográfica");
    lblDepartamento.setCaption("Departamento");
    lblProvincia.setCaption("Provincia");
    lblDistrito.setCaption("Distrito");
    int top = 300;
    using Fila = std::pair<forms::Label*, forms::ComboBox*>;
    for (const Fila& par : {Fila{&lblDepartamento, &cboDepartamento},
                            Fila{&lblProvincia, &cboProvincia}, Fila{&lblDistrito, &cboDistrito}}) {
        par.first->move(120, top + 60, 1200, 255);
        par.second->move(1400, top, 3600, 315);
        par.second->setStyle(forms::vbComboDropdownList);
        top += 600;
    }
    cboDepartamento.Click = [this] {
        if (mostrando_) return;
        codigoubigeo_.clear();
        llenarProvincias();
        llenarDistritos();
    };
    cboProvincia.Click = [this] {
        if (mostrando_) return;
        codigoubigeo_.clear();
        llenarDistritos();
    };
    cboDistrito.Click = [this] {
        if (mostrando_) return;
        const int i = cboDistrito.listIndex();
        codigoubigeo_ = i >= 0 ? distOfrecidos_[static_cast<std::size_t>(i)].codigo : "";
    };
}

void UbigeoVXD::setBaseDatos(db::Database& base) {
    departamentos_ = leerLista(base, "030", 25);
    provincias_ = leerLista(base, "031", 30);
    distritos_ = leerLista(base, "001", 30);
    filtrar();
}

void UbigeoVXD::setZonafrontera(const std::string& m) { zonafrontera_ = m; filtrar(); }
void UbigeoVXD::setRegionamazonia(const std::string& m) { regionamazonia_ = m; filtrar(); }
void UbigeoVXD::setSelfrontera(const std::string& s) { selfrontera_ = s; filtrar(); }
void UbigeoVXD::setSelamazonia(const std::string& s) { selamazonia_ = s; filtrar(); }

void UbigeoVXD::setCodigoubigeo(const std::string& codigo) {
    codigoubigeo_ = codigo;
    mostrarCodigo();
}

bool UbigeoVXD::ofrecido(const Lugar& d) const {
    const bool porAmazonia = selamazonia_ == "A";
    const bool porFrontera = selfrontera_ == "A";
    if (!porAmazonia && !porFrontera) return true;
    if (d.zonas.empty()) return true;
    return (porAmazonia && comparten(d.zonas, regionamazonia_)) ||
           (porFrontera && comparten(d.zonas, zonafrontera_));
}

void UbigeoVXD::filtrar() {
    std::vector<Lugar> distritos;
    for (const Lugar& d : distritos_)
        if (ofrecido(d)) distritos.push_back(d);
    auto contiene = [&](const std::string& prefijo) {
        for (const Lugar& d : distritos)
            if (empiezaCon(d.codigo, prefijo)) return true;
        return false;
    };
    std::vector<Lugar> departamentos, provincias;
    for (const Lugar& d : departamentos_)
        if (contiene(d.codigo)) departamentos.push_back(d);
    for (const Lugar& p : provincias_)
        if (contiene(p.codigo)) provincias.push_back(p);
    distritosZona_ = std::move(distritos);
    provinciasZona_ = std::move(provincias);
    depOfrecidos_ = std::move(departamentos);
    mostrarCodigo();
}

void UbigeoVXD::llenarDepartamentos() {
    cboDepartamento.clear();
    for (const Lugar& d : depOfrecidos_) cboDepartamento.addItem(d.nombre);
}

void UbigeoVXD::llenarProvincias() {
    cboProvincia.clear();
    provOfrecidas_.clear();
    const int i = cboDepartamento.listIndex();
    if (i < 0) return;
    const std::string& dep = depOfrecidos_[static_cast<std::size_t>(i)].codigo;
    for (const Lugar& p : provinciasZona_)
        if (empiezaCon(p.codigo, dep)) {
            provOfrecidas_.push_back(p);
            cboProvincia.addItem(p.nombre);
        }
}

void UbigeoVXD::llenarDistritos() {
    cboDistrito.clear();
    distOfrecidos_.clear();
    const int i = cboProvincia.listIndex();
    if (i < 0) return;
    const std::string& prov = provOfrecidas_[static_cast<std::size_t>(i)].codigo;
    for (const Lugar& d : distritosZona_)
        if (empiezaCon(d.codigo, prov)) {
            distOfrecidos_.push_back(d);
            cboDistrito.addItem(d.nombre);
        }
}

void UbigeoVXD::mostrarCodigo() {
    mostrando_ = true;
    auto elegir = [](forms::ComboBox& combo, const std::vector<Lugar>& lista,
                     const std::string& codigo) {
        for (std::size_t i = 0; i < lista.size(); ++i)
            if (!codigo.empty() && lista[i].codigo == codigo) {
                combo.setListIndex(static_cast<int>(i));
                return;
            }
    };
    llenarDepartamentos();
    elegir(cboDepartamento, depOfrecidos_, vb::Left(codigoubigeo_, 2));
    llenarProvincias();
    elegir(cboProvincia, provOfrecidas_, vb::Left(codigoubigeo_, 4));
    llenarDistritos();
    elegir(cboDistrito, distOfrecidos_, codigoubigeo_);
    mostrando_ = false;
}

}  // namespace suite

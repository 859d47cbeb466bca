#include "model/AltersgruppenListe.h"

#include <stdexcept>

#include "model/Altersgruppe.h"

tAltersgruppenListe::tAltersgruppenListe() = default;
tAltersgruppenListe::~tAltersgruppenListe() = default;

tAltersgruppe* tAltersgruppenListe::Items(int index) const {
    return fElemente.at(std::size_t(index)).get();
}

void tAltersgruppenListe::SetItems(int index, std::unique_ptr<tAltersgruppe> altersgruppe) {
    fElemente.at(std::size_t(index)) = std::move(altersgruppe);
}

tAltersgruppe* tAltersgruppenListe::Add(std::unique_ptr<tAltersgruppe> altersgruppe) {
    fElemente.push_back(std::move(altersgruppe));
    return fElemente.back().get();
}

void tAltersgruppenListe::Delete(int index) {
    if (index < 0 || index >= Count())
        throw std::out_of_range("tAltersgruppenListe::Delete");
    fElemente.erase(fElemente.begin() + index);
}

void tAltersgruppenListe::Clear() {
    fElemente.clear();
}

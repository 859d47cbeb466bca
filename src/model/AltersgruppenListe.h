#pragma once
#include <memory>
#include <vector>

class tAltersgruppe;

// The tournament's age groups; the list owns them. Access outside the list throws.
class tAltersgruppenListe {
public:
    tAltersgruppenListe();
    ~tAltersgruppenListe();
    tAltersgruppenListe(const tAltersgruppenListe&) = delete;
    tAltersgruppenListe& operator=(const tAltersgruppenListe&) = delete;

    int Count() const { return int(fElemente.size()); }
    bool IsEmpty() const { return fElemente.empty(); }
    tAltersgruppe* Items(int index) const;
    tAltersgruppe* operator[](int index) const { return Items(index); }
    // Replaces the element at index; the one replaced is freed.
    void SetItems(int index, std::unique_ptr<tAltersgruppe> altersgruppe);
    tAltersgruppe* Add(std::unique_ptr<tAltersgruppe> altersgruppe);
    // Frees the element.
    void Delete(int index);
    void Clear();

private:
    std::vector<std::unique_ptr<tAltersgruppe>> fElemente;
};

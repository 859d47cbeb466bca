#pragma once
#include <QVector>
#include <stdexcept>

// A typed list that refers to records owned elsewhere. Access outside the list throws, as a
// caller's index fault must not read foreign memory.
template <typename T> class tObjektListe {
public:
    int Count() const { return int(fElemente.size()); }
    bool IsEmpty() const { return fElemente.isEmpty(); }

    T* Items(int index) const { return fElemente.at(Pruefen(index)); }
    T* operator[](int index) const { return Items(index); }
    void SetItems(int index, T* element) { fElemente[Pruefen(index)] = element; }

    int Add(T* element) {
        fElemente.append(element);
        return Count() - 1;
    }
    void Insert(int index, T* element) {
        if (index < 0 || index > Count())
            throw std::out_of_range("tObjektListe::Insert");
        fElemente.insert(index, element);
    }
    void Delete(int index) { fElemente.removeAt(Pruefen(index)); }
    // Removes the first occurrence; -1 when the element is not listed.
    int Remove(const T* element) {
        const int index = IndexOf(element);
        if (index >= 0)
            fElemente.removeAt(index);
        return index;
    }
    int IndexOf(const T* element) const { return int(fElemente.indexOf(const_cast<T*>(element))); }
    void Clear() { fElemente.clear(); }

    auto begin() const { return fElemente.cbegin(); }
    auto end() const { return fElemente.cend(); }
    QVector<T*>& Elemente() { return fElemente; }

private:
    int Pruefen(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("tObjektListe: index out of range");
        return index;
    }

    QVector<T*> fElemente;
};

class tGewichtsklasse;
class tTeilnehmer;
using tGewichtsklassenListe = tObjektListe<tGewichtsklasse>;
using tTeilnehmerliste = tObjektListe<tTeilnehmer>;

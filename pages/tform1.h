#pragma once

#include "draw/draw_step.h"
#include "faces.h"
#include "result_history.h"
#include "toolkit/layout.h"

using toolkit::TBitBtn;
using toolkit::TImage;
using toolkit::TLabel;
using toolkit::TObject;
using toolkit::TPageControl;
using toolkit::TPanel;
using toolkit::TStaticText;
using toolkit::TTabSheet;
using toolkit::TTimer;

// The program's window: the header pictures and comment label, the three game pages, the close
// button and the ten timers that drive the draws. All behaviour lies in its handlers: each page's
// file defines the handlers of its page, tform1.cpp the start-up handler.
class TForm1 : public toolkit::TForm {
public:
    TForm1(toolkit::TimerService &timers, toolkit::ErrorBox &errorBox, const draw::Clock &clock);

    TPageControl *PageControl1 = nullptr;
    TTabSheet *TabSheet1 = nullptr;
    TTabSheet *TabSheet2 = nullptr;
    TTabSheet *TabSheet3 = nullptr;
    TPanel *Panel2 = nullptr;
    TPanel *Panel3 = nullptr;
    TPanel *Panel4 = nullptr;
    TStaticText *StaticText1 = nullptr;
    TStaticText *StaticText2 = nullptr;
    TPanel *Panel5 = nullptr;
    TStaticText *StaticText3 = nullptr;
    TStaticText *StaticText4 = nullptr;
    TStaticText *StaticText5 = nullptr;
    TStaticText *StaticText6 = nullptr;
    TStaticText *StaticText7 = nullptr;
    TStaticText *StaticText8 = nullptr;
    TStaticText *StaticText9 = nullptr;
    TStaticText *StaticText10 = nullptr;
    TStaticText *StaticText11 = nullptr;
    TStaticText *StaticText12 = nullptr;
    TImage *Image1 = nullptr;
    TPanel *Panel6 = nullptr;
    TPanel *Panel7 = nullptr;
    TPanel *Panel8 = nullptr;
    TImage *Image2 = nullptr;
    TStaticText *StaticText13 = nullptr;
    TStaticText *StaticText14 = nullptr;
    TStaticText *StaticText15 = nullptr;
    TStaticText *StaticText16 = nullptr;
    TStaticText *StaticText17 = nullptr;
    TStaticText *StaticText18 = nullptr;
    TStaticText *StaticText19 = nullptr;
    TStaticText *StaticText20 = nullptr;
    TStaticText *StaticText21 = nullptr;
    TStaticText *StaticText22 = nullptr;
    TPanel *Panel12 = nullptr;
    TStaticText *StaticText33 = nullptr;
    TStaticText *StaticText34 = nullptr;
    TStaticText *StaticText35 = nullptr;
    TPanel *Panel13 = nullptr;
    TStaticText *StaticText36 = nullptr;
    TStaticText *StaticText37 = nullptr;
    TStaticText *StaticText38 = nullptr;
    TStaticText *StaticText39 = nullptr;
    TTimer *Timer1 = nullptr;
    TTimer *Timer2 = nullptr;
    TImage *Image5 = nullptr;
    TImage *Image4 = nullptr;
    TBitBtn *BitBtn1 = nullptr;
    TImage *Image6 = nullptr;
    TLabel *Label4 = nullptr;
    TTimer *Timer3 = nullptr;
    TTimer *Timer4 = nullptr;
    TTimer *Timer5 = nullptr;
    TLabel *Label5 = nullptr;
    TImage *Image7 = nullptr;
    TImage *Image8 = nullptr;
    TLabel *Label6 = nullptr;
    TLabel *Label7 = nullptr;
    TTimer *Timer6 = nullptr;
    TTimer *Timer7 = nullptr;
    TTimer *Timer8 = nullptr;
    TPanel *Panel9 = nullptr;
    TTimer *Timer9 = nullptr;
    TTimer *Timer10 = nullptr;

    void FormActivate(TObject *Sender);
    void Panel4Click(TObject *Sender);
    void Timer1Timer(TObject *Sender);
    void Timer2Timer(TObject *Sender);
    void Timer3Timer(TObject *Sender);
    void Timer4Timer(TObject *Sender);
    void Timer5Timer(TObject *Sender);
    void Panel7Click(TObject *Sender);
    void Timer6Timer(TObject *Sender);
    void Timer7Timer(TObject *Sender);
    void Timer8Timer(TObject *Sender);
    void Timer9Timer(TObject *Sender);
    void Panel9Click(TObject *Sender);
    void Timer10Timer(TObject *Sender);

    // What a screen reader is told when the Start key finds its page's Start locked
    // (key_refusal.cpp).
    QString keyRefusal(const toolkit::TControl &control) const override;

    // The program's only variables besides the controls: the generator and the step counter that
    // every draw sequence shares.
    draw::RandomSource RandomSource;
    draw::DrawCount DrawCounter = 0;

    // This run's results, listed for the user beside the window; no handler reads them.
    pages::ResultHistory History;
};

using ControlRow = toolkit::ControlRow<TForm1>;
using TimerRow = toolkit::TimerRow<TForm1>;

#!/usr/bin/env python3
"""Writes the designer forms of the showcase's start page, dialogs, dispense
and out-of-service screens (1280x1024 skin, laid out by layouts).

Uses the form writer and helpers of genshowcaseforms.py. Run from the tree's
root: scripts/genshowcasedialogs.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import genshowcaseforms as s  # noqa: E402
from genshowcaseforms import Cell, W, Lay, Spacer, g, rules, top, icon_props, FONT  # noqa: E402

ROOT = 'plugins/forms/showcase/plugin/forms'
_layout_xml = s.layout_xml


def layout_xml(lay, L):
    # Grid column stretches, which the shared writer leaves out.
    out = _layout_xml(lay, L)
    stretch = getattr(lay, 'columnstretch', None)
    if stretch:
        out = out.replace('name="%s"' % lay.name, 'name="%s" columnstretch="%s"' % (lay.name, stretch), 1)
    return out


s.layout_xml = g.layout_xml = layout_xml
CENTRE = 'Qt::AlignCenter'
TRANSPARENT = ['background-color: transparent']
ICON_LABEL = ['background-position: center center', 'background-repeat: no-repeat', 'margin: 0px', 'padding: 0px']


# The question's icons are drawn this high: their row shows them whole.
ICON_SIDE = 210


def vspacer(name):
    return Spacer(name, 20, 40, True)


def hspacer(name):
    return Spacer(name, 40, 20, False)


def bar(names, disabled):
    return s.bar_rules(names, 'Roboto', disabled)


DISABLED_A = ['background-color:  rgb(231, 228,228)', 'color: rgb(149,147,147)']
DISABLED_B = ['background-color: #E6E3E3']
FIXED_100 = {'minimumSize': '<size><width>0</width><height>100</height></size>',
             'maximumSize': '<size><width>16777215</width><height>100</height></size>'}
MIN_100 = {'minimumSize': '<size><width>0</width><height>100</height></size>'}


def main_form():
    logo = W('QLabel', 'lLogo', text='', tr=False, align=CENTRE, fixed=(184, 184))
    advert = W('QWebView', 'wvAdvert', policy=('Minimum', 'Minimum'), nofocus=True,
               props={'renderHints': '<set>QPainter::Antialiasing|QPainter::TextAntialiasing|'
                                     'QPainter::SmoothPixmapTransform</set>'})
    head = W('QWidget', 'wHead', props={'minimumSize': '<size><width>0</width><height>214</height></size>',
                                        'maximumSize': '<size><width>16777215</width><height>214</height></size>'},
             layout=Lay('QHBoxLayout', 'horizontalLayout', [logo, advert], (0, 0, 0, 2), 20))
    main = W('QFrame', 'fMain', props={'frameShape': '<enum>QFrame::NoFrame</enum>',
                                       'frameShadow': '<enum>QFrame::Raised</enum>'},
             layout=Lay('QHBoxLayout', 'horizontalLayout_2', [], (0, 0, 0, 0), 0))
    style = rules([('#WgtMainForm, #wHead, #fMain', ['background-color: white']),
                   ('#wHead', ['border-bottom: 2px solid #E7E7E7']),
                   ('#wvAdvert', TRANSPARENT)])
    form = top('WgtMainForm', 1044, 507, style, Lay('QVBoxLayout', 'verticalLayout', [head, main], (0, 0, 0, 0), 0))
    form.props = {}
    return form, g.WEBVIEW


def progress():
    bar_widget = W('QProgressBar', 'progressBar', align=CENTRE,
                   props={'minimumSize': '<size><width>0</width><height>50</height></size>',
                          'autoFillBackground': '<bool>false</bool>', 'maximum': '<number>5</number>',
                          'value': '<number>1</number>'})
    inner = W('QWidget', 'widget', layout=Lay('QVBoxLayout', 'verticalLayout', [
        W('QLabel', 'lText', text='Please, wait', align=CENTRE, wrap=True),
        bar_widget,
        W('QLabel', 'lDetail', text='TextLabel', align=CENTRE)], (50, 0, 50, 0), 80))
    cancel = W('QPushButton', 'pbCancel', text='< Cancel', nofocus=True, props=FIXED_100)
    grid = Lay('QGridLayout', 'gridLayout', [Cell(vspacer('verticalSpacer'), 0, 1), Cell(inner, 1, 1),
                                             Cell(vspacer('verticalSpacer_2'), 2, 0, 1, 2), Cell(cancel, 3, 0, 1, 2)],
               (0, 0, 0, 0), 0)
    style = FONT + rules([
        ('QLabel#lText', ['color: white', 'font-size: 32pt']),
        ('QLabel#lDetail', ['color: #c2c2c2', 'font-size: 32pt']),
        ('QProgressBar#progressBar', ['border: none', 'border-radius: 4px', 'background-color: #979797']),
        ('QProgressBar#progressBar::chunk', ['background-color: white']),
        ('QPushButton#pbCancel', ['border: none', 'background-color: #E8291A', 'color: white', 'font-size: 30pt',
                                  'text-align: left', 'padding-left: 30px']),
        ('QPushButton#pbCancel:pressed', ['background-color: black', 'color: white']),
        ('QPushButton#pbCancel:disabled', DISABLED_A)])
    return top('WgtProgress', 1280, 800, style, grid), ''


def question():
    def page(name, label):
        return W('QWidget', name, layout=Lay('QVBoxLayout', 'verticalLayout_' + name, [
            W('QLabel', label, text='', align=CENTRE)], (0, 0, 0, 0), 0))
    stack = W('QStackedWidget', 'stackedWidget', policy=('Preferred', 'Preferred'),
              props={'minimumSize': '<size><width>0</width><height>%d</height></size>' % ICON_SIDE,
                     'maximumSize': '<size><width>16777215</width><height>%d</height></size>' % ICON_SIDE,
                     'currentIndex': '<number>0</number>'},
              children=[page('pInfo', 'lInfo'), page('pError', 'lError'), page('pQuestion', 'lQuestion')])
    buttons = [W('QPushButton', n, text=t, nofocus=True, policy=('Preferred', 'Fixed'), props=MIN_100)
               for n, t in (('pbBack', 'Back'), ('pbNext', 'Next'))]
    frame = W('QFrame', 'frame', props={'frameShape': '<enum>QFrame::NoFrame</enum>',
                                        'frameShadow': '<enum>QFrame::Raised</enum>'},
              layout=Lay('QHBoxLayout', 'horizontalLayout', buttons, (0, 0, 0, 0), 2))
    text = ('Insert notes individually. Wait until the amount is displayed. Then select "Pay".')
    items = [vspacer('verticalSpacer'), stack,
             W('QLabel', 'lText', text=text, align=CENTRE, wrap=True, policy=('Preferred', 'Expanding')),
             W('QLabel', 'lDetail', text='TextLabel', align=CENTRE), vspacer('verticalSpacer_2'), frame]
    grid = Lay('QGridLayout', 'gridLayout', [Cell(it, n, 0, 1, 3) for n, it in enumerate(items)], (0, 0, 0, 0))
    grid.raw_spacing = (1, 2)
    style = rules([
        ('QWidget#WgtQuestion, QWidget#pInfo, QWidget#pError, QWidget#pQuestion', TRANSPARENT),
        ('QLabel#lText, QLabel#lDetail', TRANSPARENT + ['border: 0px', 'color: white', 'font: bold 32pt "Roboto"']),
        ('QLabel#lInfo', ['background-image: url(:/icons/icon_info.png)'] + ICON_LABEL),
        ('QLabel#lError', ['background-image: url(:/icons/icon_error.png)'] + ICON_LABEL),
        ('QLabel#lQuestion', ['background-image: url(:/icons/icon_question.png)'] + ICON_LABEL),
        ('QPushButton#pbBack, QPushButton#pbNext', ['border: none', 'background-color: #E8291A', 'color: white',
                                                    'font: 30pt "Roboto"']),
        ('QPushButton#pbBack', ['text-align: left', 'padding-left: 30px']),
        ('QPushButton#pbNext', ['text-align: right', 'padding-right: 30px']),
        ('QPushButton#pbBack:pressed, QPushButton#pbNext:pressed', ['background-color: black', 'color: white']),
        ('QPushButton#pbBack:disabled, QPushButton#pbNext:disabled', DISABLED_B)])
    return top('WgtQuestion', 1280, 800, style, grid), ''


def complete():
    items = [W('QLabel', 'lThankyou', text='Thank you', policy=('Preferred', 'Preferred'),
               align='Qt::AlignBottom|Qt::AlignHCenter'),
             W('QLabel', 'lInformation', text='', tr=False, policy=('Preferred', 'Minimum')),
             W('QLabel', 'lText', text='WARNING! The receipt is your only confirmation\nof payment. '
                                       'Please keep your receipt', align='Qt::AlignTop|Qt::AlignHCenter', wrap=True),
             W('QPushButton', 'pbBackToMain', text=' Main menu', nofocus=True,
               props=dict(MIN_100, **icon_props(':/icons/mainMenu_white.png', 30, 30)))]
    grid = Lay('QGridLayout', 'gridLayout', [Cell(it, n, 0) for n, it in enumerate(items)], (0, 0, 0, 0))
    plain = TRANSPARENT + ['color: white', 'border: none']
    style = rules([
        ('QLabel#lThankyou', plain + ['font: 30pt "Roboto"']),
        ('QLabel#lText', plain + ['font: 24pt "Roboto"']),
        ('QLabel#lInformation', ['background-image: url(:/icons/receipt.png)', 'background-position: center center',
                                 'background-repeat: norepeat', 'margin: 0px', 'padding: 0px'] + TRANSPARENT
         + ['border: none']),
        ('QPushButton#pbBackToMain', ['border: none', 'background-color: #E8291A', 'color: white',
                                      'font-size: 30pt']),
        ('QPushButton#pbBackToMain:pressed', ['background-color: black', 'color: white']),
        ('QPushButton#pbBackToMain:disabled', DISABLED_A)])
    form = top('WgtComplete', 1280, 800, style, grid)
    form.policy = ('Minimum', 'Minimum')
    form.props['minimumSize'] = '<size><width>1280</width><height>800</height></size>'
    return form, ''


def cashout():
    frame = W('QFrame', 'fFrame', policy=('Preferred', 'Fixed'),
              props={'minimumSize': '<size><width>929</width><height>147</height></size>',
                     'frameShape': '<enum>QFrame::StyledPanel</enum>', 'frameShadow': '<enum>QFrame::Raised</enum>'},
              layout=Lay('QHBoxLayout', 'horizontalLayout', [
                  W('QLabel', 'lText', text='We are dispensing', align='Qt::AlignLeft|Qt::AlignVCenter', wrap=True)],
                  (None,) * 4))
    pic = W('QLabel', 'lPursePic', text='', raw=['<property name="dispenseComplite" stdset="0"><bool>false</bool>'
                                                 '</property>'])
    purse = W('QLabel', 'lPurse', text='120222 he,', align='Qt::AlignTop|Qt::AlignHCenter')
    nxt = W('QPushButton', 'pbNext', text='Next >', nofocus=True, props=MIN_100)
    grid = Lay('QGridLayout', 'gridLayout', [Cell(frame, 0, 0), Cell(pic, 1, 0), Cell(purse, 2, 0), Cell(nxt, 3, 0)],
               (0, 0, 0, 0))
    grid.raw_spacing = (0, 2)
    style = rules([
        ('QWidget#WgtCashout', TRANSPARENT),
        ('QFrame#fFrame', ['background-color: #e22f2f']),
        ('QLabel#lText', ['color: white', 'font: 30pt "Roboto"']),
        ('QPushButton#pbNext', ['border: 0px', 'background-color: #E8291A', 'color: white', 'font: 30pt "Roboto"',
                                'text-align: right', 'padding-right: 30px']),
        ('QPushButton#pbNext:pressed', ['background-color: black']),
        ('QPushButton#pbNext:disabled', ['background-color: #E6E3E3']),
        ('QLabel#lPurse, QLabel#lPursePic', TRANSPARENT + ['border: 0px']),
        ('QLabel#lPurse', ['color: black', 'font: 30pt "Roboto"', 'padding-right: 30px']),
        ('QLabel#lPursePic', ICON_LABEL)])
    form = top('WgtCashout', 1280, 800, style, grid)
    form.policy = ('Preferred', 'Preferred')
    return form, ''


def change_provider():
    choice = {'minimumSize': '<size><width>550</width><height>100</height></size>',
              'maximumSize': '<size><width>550</width><height>100</height></size>'}
    cells = [Cell(W('QLabel', 'lText', text='WARNING!\nThe entered data possibly belongs to another provider. '
                                           'You can change the provider or continue without change.',
                    align=CENTRE, wrap=True), 0, 1, 1, 2),
             Cell(W('QLabel', 'lLeaveLogo', text='', align=CENTRE), 1, 1),
             Cell(W('QLabel', 'lChangeLogo', text='', align=CENTRE), 1, 2),
             Cell(hspacer('horizontalSpacer'), 3, 0),
             Cell(W('QPushButton', 'pbLeave', text='Continue without change', props=choice), 3, 1),
             Cell(W('QPushButton', 'pbChange', text='Change provider', props=choice), 3, 2),
             Cell(hspacer('horizontalSpacer_2'), 3, 3)]
    grid = Lay('QGridLayout', 'gridLayout', cells, (0, 0, 0, 0))
    grid.raw_spacing = (0, 20)
    grid.columnstretch = '15,35,35,15'
    inner = W('QWidget', 'widget', layout=grid)
    back = W('QPushButton', 'pbBack', text='< Back', nofocus=True, props=FIXED_100)
    style = FONT + rules([
        ('#WgtChangeProvider', TRANSPARENT),
        ('#lText', ['color: white', 'font-size: 25pt']),
        ('QPushButton#pbChange, QPushButton#pbLeave', ['border: none', 'font-size: 25pt', 'padding-left: 0px',
                                                      'padding-right: 0px', 'background-color: rgb(226,47,47)',
                                                      'color: white']),
        ('QPushButton#pbLeave', ['border: 1px solid blue']),
        ('QPushButton#pbBack', ['border: none', 'padding-left: 30px', 'font-size: 30pt', 'text-align: left',
                                'background-color: rgb(226,47,47)', 'color: white']),
        ('QPushButton#pbLeave:disabled, QPushButton#pbBack:disabled, QPushButton#pbChange:disabled',
         ['background-color: rgb(228,228,228)', 'color: rgb(149,149,149)']),
        ('QPushButton#pbBack:pressed, QPushButton#pbChange:pressed, QPushButton#pbLeave:pressed',
         ['background-color: black', 'color: white'])])
    form = top('WgtChangeProvider', 1280, 800, style, Lay('QVBoxLayout', 'verticalLayout', [
        vspacer('verticalSpacer'), inner, vspacer('verticalSpacer_2'), back], (0, 0, 0, 0), 0))
    form.policy = ('Preferred', 'Preferred')
    return form, ''


def nowork_form():
    def corner(n):
        return W('QPushButton', 'pbService%d' % n, text='', tr=False, nofocus=True,
                 props={'minimumSize': '<size><width>100</width><height>100</height></size>'})
    bar100 = {'minimumSize': '<size><width>0</width><height>100</height></size>',
              'maximumSize': '<size><width>16777215</width><height>100</height></size>'}
    top_bar = W('QWidget', 'widget_4', props=bar100, layout=Lay('QHBoxLayout', 'horizontalLayout_3', [
        corner(1), Spacer('horizontalSpacer', 40, 20, False), corner(2)], (0, 0, 0, 0), 0))
    middle = W('QWidget', 'widget', layout=Lay('QVBoxLayout', 'verticalLayout', [
        vspacer('verticalSpacer'), W('QLabel', 'lIcon', text='', tr=False, align=CENTRE),
        W('QLabel', 'lText', text='Service temporarily unavailable', align=CENTRE, wrap=True),
        W('QLabel', 'lTextState', text='', tr=False, align=CENTRE), vspacer('verticalSpacer_2')], (0, 0, 0, 0), 50))
    bottom = W('QWidget', 'widget_3', props=bar100, layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
        corner(4), W('QLabel', 'lDealerInfo', text='', tr=False, align=CENTRE, policy=('Expanding', 'Preferred')),
        corner(3)], (0, 0, 0, 0), 0))
    style = rules([('QWidget', ['font-family: "Roboto"']), ('#NoWorkForm', ['background-color: #e52c26']),
                   ('#lText', ['color: white', 'font-size: 32pt']),
                   ('#lTextState', ['color: #f09897', 'font-size: 18pt']),
                   ('#pbService1, #pbService2, #pbService3, #pbService4',
                    ['border: none', 'background-color: transparent'])])
    form = W('QDialog', 'NoWorkForm', (0, 0, 859, 531), style=style,
             layout=Lay('QVBoxLayout', 'verticalLayout_2', [top_bar, middle, bottom], (0, 0, 0, 0), 0))
    return form, ''


def main():
    for make in (main_form, progress, question, complete, cashout, change_provider, nowork_form):
        form, custom = make()
        g.write_form('%s/%s.ui' % (ROOT, form.name.lower()), form, s.L, custom)


if __name__ == '__main__':
    main()

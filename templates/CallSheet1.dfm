// Kelvandrossa report template: the call sheet of one shooting day.
// A title block with the production, date, call times and key crew; then the scenes, the cast,
// the extras beside the other requirements, the crew in two columns and the notes, each list a
// detail band under its own column header.
object CallSheet: TReport
  Title = 'Kelvandrossa - Call sheet'
  PaperSize = Locale
  Orientation = Portrait
  Margins = (10 10 10 10)
  Font.Name = 'Arial'
  Font.Size = 9
  object Foot: TBand
    Kind = PageFooter
    Height = 6
    object FootRule: TLine
      Left = 0
      Top = 1
      Width = 190
      Height = 0
      Pen.Width = 0.2
      Pen.Color = clGray
    end
    object PrintedOn: TSysField
      Left = 0
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = DateTime
      Caption = 'Printed '
      Font.Size = 6.5
      Font.Color = clGray
    end
    object PageNo: TSysField
      Left = 63.33
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = PageOfPages
      Caption = 'Page '
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Center
    end
    object TemplateName: TSysField
      Left = 126.67
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = FileName
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Right
    end
  end
  object LaterHead: TBand
    Kind = PageHeader
    Height = 7
    Stretch = True
    PrintOnFirstPage = False
    object HeadTitleField: TField
      Left = 0
      Top = 0
      Width = 112
      Height = 5
      Font.Size = 8
      Font.Style = [Bold]
      WordWrap = True
      Stretch = True
      Layout = Center
    end
    object HeadDateField: TField
      Left = 114
      Top = 0
      Width = 50
      Height = 5
      Font.Size = 8
      Alignment = Right
      WordWrap = True
      Stretch = True
      Layout = Center
    end
    object HeadDayField: TField
      Left = 165
      Top = 0
      Width = 25
      Height = 5
      Font.Size = 8
      Font.Style = [Bold]
      Alignment = Right
      WordWrap = True
      Stretch = True
      Layout = Center
    end
    object HeadRule: TLine
      Left = 0
      Top = 6
      Width = 190
      Height = 0
      Pen.Width = 0.25
      Stretch = True
    end
  end
  object Top: TBand
    Kind = Title
    Height = 53.5
    Stretch = True
    object Logo: TImage
      Left = 0
      Top = 0
      Width = 30
      Height = 24
    end
    object SheetTitle: TLabel
      Left = 32
      Top = 0
      Width = 124
      Height = 9
      Caption = 'CALL SHEET'
      Font.Size = 18
      Font.Style = [Bold]
      Alignment = Center
    end
    object PictureField: TField
      Left = 32
      Top = 9
      Width = 124
      Height = 6.5
      Font.Size = 12
      Font.Style = [Bold]
      Alignment = Center
      WordWrap = True
      Stretch = True
    end
    object CompanyField: TField
      Left = 32
      Top = 15.5
      Width = 124
      Height = 4.5
      Font.Size = 8.5
      Alignment = Center
      WordWrap = True
      Stretch = True
    end
    object AddressField: TField
      Left = 32
      Top = 20
      Width = 124
      Height = 4
      Font.Size = 7
      Alignment = Center
      WordWrap = True
      Stretch = True
    end
    object DateBox: TShape
      Left = 158
      Top = 0
      Width = 32
      Height = 24
      Pen.Width = 0.5
    end
    object DateLab: TLabel
      Left = 158
      Top = 1
      Width = 32
      Height = 4
      Caption = 'Shooting date'
      Font.Size = 7
      Alignment = Center
    end
    object DateField: TField
      Left = 159
      Top = 5
      Width = 30
      Height = 8.5
      Font.Size = 9
      Font.Style = [Bold]
      Alignment = Center
      Layout = Center
      WordWrap = True
    end
    object DayOfField: TField
      Left = 159
      Top = 13.5
      Width = 30
      Height = 6
      Font.Size = 7
      Font.Style = [Bold]
      Alignment = Center
      Layout = Center
      WordWrap = True
    end
    object DayPagesField: TField
      Left = 159
      Top = 19.5
      Width = 30
      Height = 4
      Font.Size = 7
      Alignment = Center
      Layout = Center
    end
    object CallLab0: TLabel
      Left = 0
      Top = 27
      Width = 38
      Height = 4.5
      Caption = 'Unit call'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
    end
    object UnitField: TField
      Left = 0
      Top = 31.5
      Width = 38
      Height = 7
      Font.Size = 10
      Font.Style = [Bold]
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
      WordWrap = False
    end
    object CallLab1: TLabel
      Left = 38
      Top = 27
      Width = 38
      Height = 4.5
      Caption = 'Makeup call'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
    end
    object MakeupField: TField
      Left = 38
      Top = 31.5
      Width = 38
      Height = 7
      Font.Size = 10
      Font.Style = [Bold]
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
      WordWrap = False
    end
    object CallLab2: TLabel
      Left = 76
      Top = 27
      Width = 38
      Height = 4.5
      Caption = 'Costume call'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
    end
    object CostumeField: TField
      Left = 76
      Top = 31.5
      Width = 38
      Height = 7
      Font.Size = 10
      Font.Style = [Bold]
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
      WordWrap = False
    end
    object CallLab3: TLabel
      Left = 114
      Top = 27
      Width = 38
      Height = 4.5
      Caption = 'Estimated wrap'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
    end
    object WrapField: TField
      Left = 114
      Top = 31.5
      Width = 38
      Height = 7
      Font.Size = 10
      Font.Style = [Bold]
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
      WordWrap = False
    end
    object CallLab4: TLabel
      Left = 152
      Top = 27
      Width = 38
      Height = 4.5
      Caption = 'Weather'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
    end
    object WeatherField: TField
      Left = 152
      Top = 31.5
      Width = 38
      Height = 7
      Font.Size = 8
      Font.Style = []
      Frame = [All]
      Pen.Width = 0.25
      Alignment = Center
      Layout = Center
      WordWrap = True
    end
    object KeyLab0: TLabel
      Left = 0
      Top = 41
      Width = 17
      Height = 5
      Caption = 'Director:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Center
    end
    object DirField: TField
      Left = 17
      Top = 41
      Width = 77
      Height = 5
      Font.Size = 8
      Layout = Center
      WordWrap = True
      Stretch = True
    end
    object KeyLab1: TLabel
      Left = 96
      Top = 41
      Width = 17
      Height = 5
      Caption = 'Producer:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Center
    end
    object ProdField: TField
      Left = 113
      Top = 41
      Width = 77
      Height = 5
      Font.Size = 8
      Layout = Center
      WordWrap = True
      Stretch = True
    end
    object KeyLab2: TLabel
      Left = 0
      Top = 46.5
      Width = 17
      Height = 5
      Caption = '1st AD:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Center
    end
    object ADField: TField
      Left = 17
      Top = 46.5
      Width = 77
      Height = 5
      Font.Size = 8
      Layout = Center
      WordWrap = True
      Stretch = True
    end
    object KeyLab3: TLabel
      Left = 96
      Top = 46.5
      Width = 17
      Height = 5
      Caption = 'UPM:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Center
    end
    object UPMField: TField
      Left = 113
      Top = 46.5
      Width = 77
      Height = 5
      Font.Size = 8
      Layout = Center
      WordWrap = True
      Stretch = True
    end
    object KeyRule: TLine
      Left = 0
      Top = 52
      Width = 190
      Height = 0
      Pen.Width = 0.25
    end
  end
  object SceneHeads: TBand
    Kind = ColumnHeader
    Height = 13
    RepeatOnEveryPage = True
    object SceneBar: TLabel
      Left = 0
      Top = 3
      Width = 190
      Height = 5
      Caption = 'SCENES'
      Font.Size = 8
      Font.Style = [Bold]
      Font.Color = clWhite
      Color = $00603020
      Layout = Center
    end
    object RestDayField: TField
      Left = 60
      Top = 3
      Width = 129
      Height = 5
      Font.Size = 8
      Font.Style = [Bold]
      Font.Color = clWhite
      Alignment = Right
      Layout = Center
    end
    object SceneLab0: TLabel
      Left = 0
      Top = 8
      Width = 13
      Height = 5
      Caption = 'Scene'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object SceneLab1: TLabel
      Left = 13
      Top = 8
      Width = 9
      Height = 5
      Caption = 'I/E'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object SceneLab2: TLabel
      Left = 22
      Top = 8
      Width = 34
      Height = 5
      Caption = 'Location'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object SceneLab3: TLabel
      Left = 56
      Top = 8
      Width = 30
      Height = 5
      Caption = 'Set'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object SceneLab4: TLabel
      Left = 86
      Top = 8
      Width = 9
      Height = 5
      Caption = 'D/N'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object SceneLab5: TLabel
      Left = 95
      Top = 8
      Width = 13
      Height = 5
      Caption = 'Pages'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object SceneLab7: TLabel
      Left = 108
      Top = 8
      Width = 25
      Height = 5
      Caption = 'Cast'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object SceneLab6: TLabel
      Left = 133
      Top = 8
      Width = 57
      Height = 5
      Caption = 'Synopsis'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
  end
  object SceneRows: TBand
    Kind = Detail
    Height = 5
    Stretch = True
    KeepTogether = True
    object SceneField: TField
      Left = 0
      Top = 0
      Width = 13
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Font.Style = [Bold]
      Alignment = Center
    end
    object IEField: TField
      Left = 13
      Top = 0
      Width = 9
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object LocationField: TField
      Left = 22
      Top = 0
      Width = 34
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
    object SetField: TField
      Left = 56
      Top = 0
      Width = 30
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
    object DNField: TField
      Left = 86
      Top = 0
      Width = 9
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object PagesField: TField
      Left = 95
      Top = 0
      Width = 13
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object CastNosField: TField
      Left = 108
      Top = 0
      Width = 25
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
    object SynopsisField: TField
      Left = 133
      Top = 0
      Width = 57
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
  end
  object CastHeads: TBand
    Kind = ColumnHeader
    Height = 13
    RepeatOnEveryPage = True
    object CastBar: TLabel
      Left = 0
      Top = 3
      Width = 190
      Height = 5
      Caption = 'CAST'
      Font.Size = 8
      Font.Style = [Bold]
      Font.Color = clWhite
      Color = $00603020
      Layout = Center
    end
    object CastLab0: TLabel
      Left = 0
      Top = 8
      Width = 50
      Height = 5
      Caption = 'Character'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CastLab1: TLabel
      Left = 50
      Top = 8
      Width = 45
      Height = 5
      Caption = 'Artist'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CastLab2: TLabel
      Left = 95
      Top = 8
      Width = 20
      Height = 5
      Caption = 'Makeup'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CastLab3: TLabel
      Left = 115
      Top = 8
      Width = 20
      Height = 5
      Caption = 'Costume'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CastLab4: TLabel
      Left = 135
      Top = 8
      Width = 20
      Height = 5
      Caption = 'On set'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CastLab5: TLabel
      Left = 155
      Top = 8
      Width = 35
      Height = 5
      Caption = 'Transport'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
  end
  object CastRows: TBand
    Kind = Detail
    Height = 5
    Stretch = True
    KeepTogether = True
    object ACharacterField: TField
      Left = 0
      Top = 0
      Width = 50
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      Font.Style = [Bold]
    end
    object ANameField: TField
      Left = 50
      Top = 0
      Width = 45
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
    object AMakeupField: TField
      Left = 95
      Top = 0
      Width = 20
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object ACostumeField: TField
      Left = 115
      Top = 0
      Width = 20
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object AOnsetField: TField
      Left = 135
      Top = 0
      Width = 20
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object ATransportField: TField
      Left = 155
      Top = 0
      Width = 35
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
  end
  object ExtraHeads: TBand
    Kind = ColumnHeader
    Height = 13
    RepeatOnEveryPage = True
    object ExtraBar0: TLabel
      Left = 0
      Top = 3
      Width = 80
      Height = 5
      Caption = 'EXTRAS'
      Font.Size = 8
      Font.Style = [Bold]
      Font.Color = clWhite
      Color = $00603020
      Layout = Center
    end
    object ExtraBar1: TLabel
      Left = 80
      Top = 3
      Width = 110
      Height = 5
      Caption = 'OTHER REQUIREMENTS'
      Font.Size = 8
      Font.Style = [Bold]
      Font.Color = clWhite
      Color = $00603020
      Layout = Center
    end
    object ExtraLab0: TLabel
      Left = 0
      Top = 8
      Width = 62
      Height = 5
      Caption = 'Extras'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ExtraLab1: TLabel
      Left = 62
      Top = 8
      Width = 18
      Height = 5
      Caption = 'Call'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ExtraLab2: TLabel
      Left = 80
      Top = 8
      Width = 35
      Height = 5
      Caption = 'Type'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ExtraLab3: TLabel
      Left = 115
      Top = 8
      Width = 75
      Height = 5
      Caption = 'Description'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
  end
  object ExtraRows: TBand
    Kind = Detail
    Height = 5
    Stretch = True
    KeepTogether = True
    object ExtraField: TField
      Left = 0
      Top = 0
      Width = 62
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      RepeatSingleValue = False
    end
    object ExtraCallField: TField
      Left = 62
      Top = 0
      Width = 18
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
      RepeatSingleValue = False
    end
    object OtherField: TField
      Left = 80
      Top = 0
      Width = 35
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      RepeatSingleValue = False
    end
    object OtherDescriptionField: TField
      Left = 115
      Top = 0
      Width = 75
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      RepeatSingleValue = False
    end
  end
  object CrewHeads: TBand
    Kind = ColumnHeader
    Height = 13
    RepeatOnEveryPage = True
    object CrewBar: TLabel
      Left = 0
      Top = 3
      Width = 190
      Height = 5
      Caption = 'CREW'
      Font.Size = 8
      Font.Style = [Bold]
      Font.Color = clWhite
      Color = $00603020
      Layout = Center
    end
    object CrewLab0: TLabel
      Left = 0
      Top = 8
      Width = 52
      Height = 5
      Caption = 'Position (name)'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CrewLab4: TLabel
      Left = 52
      Top = 8
      Width = 25
      Height = 5
      Caption = 'Phone'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CrewLab1: TLabel
      Left = 77
      Top = 8
      Width = 18
      Height = 5
      Caption = 'Call'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CrewLab2: TLabel
      Left = 95
      Top = 8
      Width = 52
      Height = 5
      Caption = 'Position (name)'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CrewLab5: TLabel
      Left = 147
      Top = 8
      Width = 25
      Height = 5
      Caption = 'Phone'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object CrewLab3: TLabel
      Left = 172
      Top = 8
      Width = 18
      Height = 5
      Caption = 'Call'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
  end
  object CrewRows: TBand
    Kind = Detail
    Height = 5
    Stretch = True
    KeepTogether = True
    object CrewField1: TField
      Left = 0
      Top = 0
      Width = 52
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      RepeatSingleValue = False
    end
    object CrewPhoneField1: TField
      Left = 52
      Top = 0
      Width = 25
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      RepeatSingleValue = False
    end
    object CrewCallField1: TField
      Left = 77
      Top = 0
      Width = 18
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      Alignment = Center
      RepeatSingleValue = False
    end
    object CrewField2: TField
      Left = 95
      Top = 0
      Width = 52
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      RepeatSingleValue = False
    end
    object CrewPhoneField2: TField
      Left = 147
      Top = 0
      Width = 25
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      RepeatSingleValue = False
    end
    object CrewCallField2: TField
      Left = 172
      Top = 0
      Width = 18
      Height = 5
      Font.Size = 8
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
      Alignment = Center
      RepeatSingleValue = False
    end
  end
  object Notes: TBand
    Kind = Detail
    Height = 28
    Stretch = True
    PrintIfEmpty = True
    object NotesBar: TLabel
      Left = 0
      Top = 3
      Width = 190
      Height = 5
      Caption = 'NOTES'
      KeepWithNext = True
      Font.Size = 8
      Font.Style = [Bold]
      Font.Color = clWhite
      Color = $00603020
      Layout = Center
    end
    object NotesField: TField
      Left = 0
      Top = 8
      Width = 190
      Height = 20
      Font.Size = 8.5
      WordWrap = True
      Stretch = True
      Frame = [All]
      Pen.Width = 0.25
    end
  end
end
